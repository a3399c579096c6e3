# What `cmake --install` places, and the Debian package CPack makes of it. Included last, so
# that every program target exists when it is checked for.
include(GNUInstallDirs)

# The programs look for their data in ../share/sorvel beside their own folder.
set(SORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sorvel)
set(SORVEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

set(SORVEL_INSTALLED_PROGRAMS sorvel2-cli)
if(TARGET sorvel-cli)
  list(APPEND SORVEL_INSTALLED_PROGRAMS sorvel-cli)
endif()
if(SORVEL_BUILD_GUI)
  list(APPEND SORVEL_INSTALLED_PROGRAMS Sorvel2 sorvel)
endif()
install(TARGETS ${SORVEL_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SORVEL2_CATALOGUE} ${SORVEL2_EXAMPLE_DB} DESTINATION ${SORVEL_DATA_DIR})
# The user guide as the programs show it, to be read with any Markdown viewer; index.md first.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/guide/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvel/guide
        FILES_MATCHING PATTERN "*.md")

# The package's documents: the copyright file, the changelog and the man pages, the last two
# compressed as Debian wants them (gzip -9n: no name, no time stamp, so a rebuild is identical).
set(SORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/sorvel)
find_program(GZIP gzip REQUIRED)
set(SORVEL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
# Copies `source` to `compressed` without its ".gz" and compresses it there.
function(sorvel_gzip source compressed)
  string(REGEX REPLACE "\\.gz$" "" plain ${compressed})
  get_filename_component(dir ${plain} DIRECTORY)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

install(FILES ${SORVEL_PACKAGING}/copyright DESTINATION ${SORVEL_DOC_DIR})
# A release gets its changelog entry: the newest one must name the project's version.
file(STRINGS ${SORVEL_PACKAGING}/changelog sorvel_changelog_top LIMIT_COUNT 1)
if(NOT sorvel_changelog_top MATCHES "^sorvel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${sorvel_changelog_top}\"; "
                      "give version ${PROJECT_VERSION} its entry")
endif()
sorvel_gzip(${SORVEL_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(sorvel_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${SORVEL_DOC_DIR})

# The man pages, written by hand: English ones in man1 and Russian ones in ru/man1, so that man
# shows the page of the user's locale. tools/check-man-pages.sh (the man_pages test) renders
# each without a warning and finds every option of the programs' --help in both.
set(SORVEL_MAN_PAGES sorvel2-cli)
if(TARGET sorvel-cli)
  list(APPEND SORVEL_MAN_PAGES sorvel-cli)
endif()
if(SORVEL_BUILD_GUI)
  list(APPEND SORVEL_MAN_PAGES Sorvel2 sorvel)
endif()
foreach(language_folder man1 ru/man1)
  foreach(page ${SORVEL_MAN_PAGES})
    set(compressed ${SORVEL_MAN_DIR}/${language_folder}/${page}.1.gz)
    sorvel_gzip(${SORVEL_PACKAGING}/man/${language_folder}/${page}.1 ${compressed})
    list(APPEND sorvel_man_files ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_folder})
  endforeach()
endforeach()
add_custom_target(sorvel_man_pages ALL DEPENDS ${sorvel_man_files})

if(SORVEL_BUILD_GUI)
  foreach(app org.sorvel.Sorvel2 org.sorvel.sorvel)
    install(FILES ${SORVEL_PACKAGING}/${app}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${SORVEL_PACKAGING}/${app}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # The release in the metainfo is the project's one version.
    configure_file(${SORVEL_PACKAGING}/${app}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${app}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${app}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  endforeach()
endif()

# `cmake --build build --target package` makes sorvel_<version>_<arch>.deb; its dependencies
# come from dpkg-shlibdeps, and the Qt platform plugins, which no program links, are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvel)
set(CPACK_PACKAGE_VENDOR "Sorvel developers")
set(CPACK_PACKAGE_CONTACT "Sorvel developers <developers@sorvel.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sorvel.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "industrial waste placement and sanitary protection zone calculators")
# Debian shows the long description as it stands, so its lines are wrapped here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Two desktop calculators for industrial ecology, with a Russian-language"
  "interface, and their command-line tools."
  ""
  "Sorvel2 keeps a database of the chemical elements in an enterprise's"
  "industrial waste and of the places where the waste is kept. For a chosen"
  "variant and place it computes the pollution of groundwater, soil and air"
  "and the permissible annual volume of waste placement, and grades the state"
  "of the environment in a report that can be saved, printed or exported as"
  "PDF or ODF text. sorvel2-cli runs the same assessment from the command line."
  ""
  "sorvel computes an enterprise's hazard category from the emissions of up to"
  "six pollutants, gives its sanitary protection zone, corrects the zone by the"
  "wind rose and draws it; sorvel-cli computes its saved calculations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(SORVEL_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
include(CPack)

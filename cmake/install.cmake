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

# Man pages of the command-line tools, made from their --help by help2man once they are built.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(WARNING "help2man not found: the command-line tools get no man pages (tools/packages.sh lists it)")
endif()
set(SORVEL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
function(sorvel_man_page tool description)
  set(page ${SORVEL_MAN_DIR}/${tool}.1)
  set(include_file ${SORVEL_PACKAGING}/${tool}.h2m)
  set(include_option)
  set(include_depends)
  if(EXISTS ${include_file})
    set(include_option --include=${include_file})
    set(include_depends ${include_file})
  endif()
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SORVEL_MAN_DIR}
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
            --name=${description} ${include_option} --output=${page} $<TARGET_FILE:${tool}>
    DEPENDS ${tool} ${include_depends}
    COMMENT "Writing the man page of ${tool}"
    VERBATIM)
  add_custom_target(${tool}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
if(HELP2MAN)
  sorvel_man_page(sorvel2-cli "assessment of industrial waste placement (Sorvel2) from the command line")
  if(TARGET sorvel-cli)
    sorvel_man_page(sorvel-cli "hazard category and protection zone (sorvel) from the command line")
  endif()
endif()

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
set(CPACK_PACKAGE_CONTACT "Sorvel developers <sorvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "industrial ecology calculators: waste placement (Sorvel2) and protection zone (sorvel)")
set(CPACK_PACKAGE_DESCRIPTION
    "Sorvel2 assesses the permissible annual volume of industrial waste placement from a \
database of the chemical elements in the waste; sorvel2-cli does the same from the command \
line. sorvel computes an enterprise's hazard category and its sanitary protection zone \
corrected by the wind rose. The programs' interface is in Russian.")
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

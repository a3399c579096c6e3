# The Windows programs as a user gets them: each .exe with its icon and version resource, the
# window programs without a console; installed flat in one folder with exactly what they load
# (the lists below, since windeployqt does not run in a cross build); and from that folder the
# installer (NSIS) and the portable zip, made by the windows_packages target.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")  # the .rc files are UTF-8

set(sorvel_windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)
find_program(SORVEL_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SORVEL_ICOTOOL icotool REQUIRED)
find_program(SORVEL_MAKENSIS makensis REQUIRED)
find_program(SORVEL_MINGW_STRIP x86_64-w64-mingw32-strip REQUIRED)

# Sorvel2.ico and sorvel.ico from the artwork; the command-line tools carry their program's.
foreach(icon org.sorvel.Sorvel2 org.sorvel.sorvel)
  set(ico ${CMAKE_BINARY_DIR}/icons/${icon}.ico)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${sorvel_windows_packaging}/create-ico.sh ${PROJECT_SOURCE_DIR}/packaging/${icon}.svg
            ${ico} ${CMAKE_BINARY_DIR}/icons/${icon}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${icon}.svg ${sorvel_windows_packaging}/create-ico.sh
    VERBATIM)
  list(APPEND sorvel_icons ${ico})
endforeach()
add_custom_target(sorvel_icons DEPENDS ${sorvel_icons})

# program icon description
set(sorvel_windows_programs
  "Sorvel2|org.sorvel.Sorvel2|Sorvel2 — расчет допустимого объема размещения отходов"
  "sorvel|org.sorvel.sorvel|sorvel — категория опасности предприятия и санитарно-защитная зона"
  "sorvel2-cli|org.sorvel.Sorvel2|sorvel2-cli — Sorvel2 из командной строки"
  "sorvel-cli|org.sorvel.sorvel|sorvel-cli — sorvel из командной строки")
foreach(entry IN LISTS sorvel_windows_programs)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 SORVEL_RC_NAME)
  list(GET fields 1 icon)
  list(GET fields 2 SORVEL_RC_DESCRIPTION)
  set(SORVEL_RC_ICON ${CMAKE_BINARY_DIR}/icons/${icon}.ico)
  set(rc ${CMAKE_BINARY_DIR}/resources/${SORVEL_RC_NAME}.rc)
  configure_file(${sorvel_windows_packaging}/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${SORVEL_RC_ICON})
  target_sources(${SORVEL_RC_NAME} PRIVATE ${rc})
  add_dependencies(${SORVEL_RC_NAME} sorvel_icons)
endforeach()
# Qt's WinMain then defines QT_NEEDS_QMAIN, which the shared precompiled header was made
# without; each program's own code is one small file.
set_target_properties(Sorvel2 sorvel PROPERTIES WIN32_EXECUTABLE ON DISABLE_PRECOMPILE_HEADERS ON)

# What is installed, beside the programs.
set(sdk_qt ${SORVEL_WINDOWS_SDK_DIR}/qt6)
install(TARGETS Sorvel2 sorvel sorvel2-cli sorvel-cli RUNTIME DESTINATION .)
install(FILES ${sdk_qt}/bin/Qt6Core.dll ${sdk_qt}/bin/Qt6Gui.dll ${sdk_qt}/bin/Qt6Widgets.dll
              ${sdk_qt}/bin/Qt6PrintSupport.dll ${sdk_qt}/bin/Qt6Svg.dll
              ${SORVEL_MINGW_RUNTIME_DLLS}
        DESTINATION .)
install(FILES ${sdk_qt}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${sdk_qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
# The programs' icons are SVG.
install(FILES ${sdk_qt}/plugins/imageformats/qsvg.dll DESTINATION imageformats)
install(FILES ${sdk_qt}/plugins/iconengines/qsvgicon.dll DESTINATION iconengines)
# Qt's own dialogs in Russian (desktop::loadQtTranslations looks in translations/).
install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION translations)
install(FILES ${SORVEL2_CATALOGUE} ${SORVEL2_EXAMPLE_DB} DESTINATION .)
install(FILES ${SORVEL_WINDOWS_FONTS} DESTINATION fonts)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/guide/ DESTINATION guide)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licences RENAME Sorvel-GPL-3.0-or-later.txt)
install(FILES ${SORVEL_WINDOWS_SDK_DIR}/licences/qtbase/LGPL-3.0-only.txt
              ${SORVEL_WINDOWS_SDK_DIR}/licences/qtbase/GPL-3.0-only.txt
              ${SORVEL_WINDOWS_SDK_DIR}/licences/qtbase/GPL-2.0-only.txt
              ${SORVEL_WINDOWS_SDK_DIR}/licences/qtbase/Qt-GPL-exception-1.0.txt
        DESTINATION licences/Qt)
install(FILES /usr/share/doc/libcli11-dev/copyright DESTINATION licences RENAME CLI11.txt)
install(FILES /usr/share/doc/nlohmann-json3-dev/copyright DESTINATION licences
        RENAME nlohmann-json.txt)
install(FILES /usr/share/doc/libz-mingw-w64-dev/copyright DESTINATION licences RENAME zlib.txt)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION licences
        RENAME DejaVu-fonts.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences
        RENAME GCC-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences
        RENAME mingw-w64-winpthreads.txt)

# sorvel-<version>-setup.exe and sorvel-<version>-windows.zip, from the installed folder.
set(SORVEL_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/sorvel-${PROJECT_VERSION}-setup.exe)
set(SORVEL_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/sorvel-${PROJECT_VERSION}-windows.zip)
add_custom_target(windows_packages ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/stage
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${CMAKE_BINARY_DIR}/stage/Sorvel
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${CMAKE_BINARY_DIR}/stage -DVERSION=${PROJECT_VERSION}
          -DSOURCE=${sorvel_windows_packaging} -DMAKENSIS=${SORVEL_MAKENSIS}
          -DSTRIP=${SORVEL_MINGW_STRIP}
          -DSETUP=${SORVEL_WINDOWS_SETUP} -DZIP=${SORVEL_WINDOWS_ZIP}
          -DICON=${CMAKE_BINARY_DIR}/icons/org.sorvel.Sorvel2.ico
          -P ${sorvel_windows_packaging}/make-packages.cmake
  BYPRODUCTS ${SORVEL_WINDOWS_SETUP} ${SORVEL_WINDOWS_ZIP}
  VERBATIM)
add_dependencies(windows_packages Sorvel2 sorvel sorvel2-cli sorvel-cli chitems_catalogue)

# Makes the installer and the portable zip from the installed folder STAGE/Sorvel (cmake -P,
# from the windows_packages target): the installer's lists of files to put and to remove come
# from the folder itself, so they always match it.
# The programs and the compilers' runtime without their symbols (Debian's libstdc++-6.dll keeps
# 20 MB of them); Qt's DLLs come without.
file(GLOB stripped ${STAGE}/Sorvel/*.exe ${STAGE}/Sorvel/lib*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${stripped} COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${STAGE}/Sorvel ${STAGE}/Sorvel/*)
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(folders "")
set(size 0)
set(current_folder "")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current_folder)
    string(APPEND install_lines "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    set(current_folder ${folder})
  endif()
  string(REPLACE "/" "\\" source "${STAGE}/Sorvel/${file}")
  string(APPEND install_lines "  File \"${STAGE}/Sorvel/${file}\"\n")
  string(APPEND uninstall_lines "  Delete \"$INSTDIR\\${windows_file}\"\n")
  if(folder)
    list(APPEND folders ${folder})
  endif()
  file(SIZE ${STAGE}/Sorvel/${file} bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
string(APPEND install_lines "  SetOutPath \"$INSTDIR\"")
# The deepest folders first, each removed only when it is empty.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
set(uninstall_folders "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND uninstall_folders "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
math(EXPR SIZE_KB "(${size} + 1023) / 1024")
set(INSTALL_FILES "${install_lines}")
set(UNINSTALL_FILES "${uninstall_lines}")
set(UNINSTALL_FOLDERS "${uninstall_folders}")
set(VERSION_QUAD "${VERSION}.0.0")
configure_file(${SOURCE}/installer.nsi.in ${STAGE}/installer.nsi @ONLY)
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${STAGE}/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)

# The portable copy: the same folder, with Sorvely.ini beside the programs so that its settings
# stay in it.
file(COPY ${STAGE}/Sorvel/ DESTINATION ${STAGE}/portable/Sorvel)
file(WRITE ${STAGE}/portable/Sorvel/Sorvely.ini "")
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip Sorvel
                WORKING_DIRECTORY ${STAGE}/portable COMMAND_ERROR_IS_FATAL ANY)

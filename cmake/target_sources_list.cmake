# Writes every target of the build with its type, folder and sources to
# ${CMAKE_BINARY_DIR}/target_sources.json, for the layers test (tools/check-layers.py). Called
# once, when the whole tree has been read.
include(${CMAKE_CURRENT_LIST_DIR}/target_walks.cmake)

function(sorvel_write_target_sources)
  sorvel_targets_of(${PROJECT_SOURCE_DIR} targets)
  set(entries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    sorvel_source_paths(${target} paths)
    set(files "")
    foreach(path IN LISTS paths)
      string(APPEND files "\"${path}\",")
    endforeach()
    string(REGEX REPLACE ",$" "" files "${files}")
    string(APPEND entries
           "{\"name\":\"${target}\",\"type\":\"${type}\",\"folder\":\"${folder}\",\"sources\":[${files}]},\n")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" entries "${entries}")
  file(WRITE ${CMAKE_BINARY_DIR}/target_sources.json
       "{\"source\":\"${PROJECT_SOURCE_DIR}\",\"targets\":[\n${entries}]}\n")
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sorvel_write_target_sources)

# Writes every target of the build with its type, folder and sources to
# ${CMAKE_BINARY_DIR}/target_sources.json, for the layers test (tools/check-layers.py). Included
# at the end of the top CMakeLists.txt, when every target exists; it changes none of them.

# Every target defined in `directory` and the directories below it.
function(sorvel_targets_of directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    sorvel_targets_of(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The files of `target`'s sources as absolute paths, leaving out generated ones (named by
# generator expressions).
function(sorvel_source_paths target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(paths "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR source MATCHES "-NOTFOUND$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
    list(APPEND paths ${path})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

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
sorvel_write_target_sources()

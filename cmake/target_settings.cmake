# What each kind of target is given once the whole tree is read.
include(${CMAKE_CURRENT_LIST_DIR}/target_walks.cmake)

# The tests' own code is compiled to check, not to be fast: without the optimiser in a
# sanitizer tree (whose checks see as much), lightly elsewhere (-Og, as fortified calls need
# some optimisation). The code under test keeps its tree's level.
if(SORVEL_SANITIZE OR SORVEL_BUILD_FUZZ)
  set(SORVEL_TEST_COMPILE_OPTIONS -O0)
else()
  set(SORVEL_TEST_COMPILE_OPTIONS -Og)
endif()

# Whether moc has work in `target`: a class of Qt's meta-object system in a file it looks at
# (a source, a listed header, the header beside a source) or a source that includes its .moc.
function(sorvel_has_meta_objects target out)
  sorvel_source_paths(${target} paths)
  foreach(path IN LISTS paths)
    set(files ${path})
    if(path MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
      list(APPEND files ${header})
    endif()
    foreach(file IN LISTS files)
      if(EXISTS ${file})
        file(STRINGS ${file} found LIMIT_COUNT 1
             REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include \"[^\"]*\\.moc\"")
        if(found)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(sorvel_settle_targets)
  sorvel_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    # moc only where it has classes to read: each other target would get a step that scans
    # its sources and a unit to compile, for nothing.
    sorvel_has_meta_objects(${target} meta_objects)
    if(NOT meta_objects)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
    sorvel_is_test_code(${target} test)
    if(test)
      target_compile_options(${target} PRIVATE ${SORVEL_TEST_COMPILE_OPTIONS})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sorvel_settle_targets)

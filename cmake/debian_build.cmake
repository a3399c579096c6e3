# The build as Debian builds its packages. First the hardening flags, as dpkg-buildflags gives
# them with every hardening feature on: fortified libc calls, a strong stack protector, format-string checks, and relocations made
# read-only and bound at start. They go into the optimised builds, the one main build tree that
# tests run on and the package is made from, so what is tested is what is installed. The
# sanitizer and fuzz builds bring their own instrumentation and stay without them; the build
# type keeps its own optimisation and debug information.
option(SORVEL_HARDENING "Build optimised builds with Debian's hardening flags (dpkg-buildflags)" ON)

find_program(SORVEL_DPKG_BUILDFLAGS dpkg-buildflags)
set(sorvel_optimised_build FALSE)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(sorvel_optimised_build TRUE)
endif()

if(SORVEL_HARDENING AND SORVEL_DPKG_BUILDFLAGS AND sorvel_optimised_build
   AND NOT SORVEL_SANITIZE AND NOT SORVEL_BUILD_FUZZ)
  function(sorvel_build_flags kind out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${SORVEL_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation, debug information and path mapping are the build type's business.
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  sorvel_build_flags(CPPFLAGS sorvel_cppflags)
  sorvel_build_flags(CXXFLAGS sorvel_cxxflags)
  sorvel_build_flags(LDFLAGS sorvel_ldflags)
  add_compile_options(${sorvel_cppflags} ${sorvel_cxxflags})
  add_link_options(${sorvel_ldflags})
  message(STATUS "Hardening flags: ${sorvel_cppflags} ${sorvel_cxxflags} ${sorvel_ldflags}")
endif()

# The package's programs are stripped as Debian's are (the install rules of every directory read
# this when the build is generated).
set(CMAKE_STRIP ${PROJECT_SOURCE_DIR}/cmake/strip-for-debian.sh)

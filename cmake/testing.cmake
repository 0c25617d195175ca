# What the suite needs: GoogleTest's sources (Debian's googletest, built by
# every build for its own architecture), Android's <android/log.h>
# (android-liblog-dev), and GCC and clang for the architecture, which build
# Android-style code with libtesk_android_log.h as porters do (the build's
# own compiler is one of them); pkg-config and Android's log library are
# looked for beside the tests that use them. A need not found turns off
# only those tests (libtesk_needs, below). Found through the find-root rules:
# a cross build takes them from its roots, unless its toolchain file names
# them (cmake/cross.cmake names the build machine's).
find_path(GTEST_SOURCE_DIR CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH DOC "GoogleTest sources")
# Android's folder is the one of log/log.h, where both of Debian's layouts
# put it (libtesk_android_log_folders); ANDROID_LOG_INCLUDE_DIRS, the
# folders that find its headers in either.
find_path(ANDROID_LOG_INCLUDE_DIR log/log.h PATHS /usr/include/android
  DOC "Android's log headers (Debian's android-liblog-dev: the folder of log/log.h)")
set(ANDROID_LOG_INCLUDE_DIRS)
if(ANDROID_LOG_INCLUDE_DIR)
  libtesk_android_log_folders(ANDROID_LOG_INCLUDE_DIRS "${ANDROID_LOG_INCLUDE_DIR}")
endif()
if(CMAKE_C_COMPILER_ID STREQUAL "GNU")
  set(LIBTESK_GCC "${CMAKE_C_COMPILER}")
  set(LIBTESK_GXX "${CMAKE_CXX_COMPILER}")
else()
  find_program(LIBTESK_GCC NAMES ${CMAKE_LIBRARY_ARCHITECTURE}-gcc gcc)
  find_program(LIBTESK_GXX NAMES ${CMAKE_LIBRARY_ARCHITECTURE}-g++ g++)
endif()
if(CMAKE_C_COMPILER_ID MATCHES "Clang")
  set(LIBTESK_CLANG "${CMAKE_C_COMPILER}")
  set(LIBTESK_CLANGXX "${CMAKE_CXX_COMPILER}")
else()
  find_program(LIBTESK_CLANG NAMES clang)
  find_program(LIBTESK_CLANGXX NAMES clang++)
endif()
# The opt-in header is written against Android's headers of platform-tools
# 29 or newer, which declare the loggers (Debian 12's and 13's, each with its
# own API); Debian 11's declare none. Told by the declaration itself: no
# macro of 13's tells it from the others.
set(LIBTESK_ANDROID_LOGGERS OFF)
foreach(dir IN LISTS ANDROID_LOG_INCLUDE_DIRS)
  if(EXISTS "${dir}/android/log.h")
    file(STRINGS "${dir}/android/log.h" libtesk_set_logger REGEX "^void __android_log_set_logger\\(")
    if(libtesk_set_logger)
      set(LIBTESK_ANDROID_LOGGERS ON)
    endif()
  endif()
endforeach()
set(LIBTESK_GTEST OFF)
if(EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
  set(LIBTESK_GTEST ON)
endif()
# Each need: the variable set when it is found, and what to say when not.
set(libtesk_need_LIBTESK_GCC "gcc (LIBTESK_GCC)")
set(libtesk_need_LIBTESK_GXX "g++ (LIBTESK_GXX)")
set(libtesk_need_LIBTESK_CLANG "clang (LIBTESK_CLANG)")
set(libtesk_need_LIBTESK_CLANGXX "clang++ (LIBTESK_CLANGXX)")
set(libtesk_need_LIBTESK_GTEST "GoogleTest sources in GTEST_SOURCE_DIR=${GTEST_SOURCE_DIR}")
set(libtesk_need_ANDROID_LOG_INCLUDE_DIRS "Android's log/log.h and android/log.h (ANDROID_LOG_INCLUDE_DIR)")
set(libtesk_need_LIBTESK_ANDROID_LOGGERS "Android's log headers of platform-tools 29 or newer, with loggers (LIBTESK_ANDROID_LOGGERS)")
# Needs that no install can meet on a release, as its headers are too old:
# the tests are left out and named, even with LIBTESK_TESTS=ON.
set(libtesk_release_need_LIBTESK_ANDROID_LOGGERS ON)

# libtesk_needs(OUT TESTS name... NEEDS variable...): OUT is true when every
# need is found. Otherwise configure names the tests left out and what they
# lack (the global property LIBTESK_NOT_FOUND gathers it), and with
# LIBTESK_TESTS=ON fails, unless all it lacks is the release's own.
function(libtesk_needs out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TESTS;NEEDS")
  set(lacking)
  set(too_old)
  foreach(need IN LISTS arg_NEEDS)
    if(NOT ${need} AND libtesk_release_need_${need})
      list(APPEND too_old "${libtesk_need_${need}}")
    elseif(NOT ${need})
      list(APPEND lacking "${libtesk_need_${need}}")
    endif()
  endforeach()
  if("${lacking}" STREQUAL "" AND NOT "${too_old}" STREQUAL "")
    string(REPLACE ";" " " tests "${arg_TESTS}")
    string(REPLACE ";" ", " too_old "${too_old}")
    message(STATUS "libtesk_utils: tests off: ${tests}; this release lacks: ${too_old}")
    set(${out} OFF PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" ", " lacking "${lacking}")
  string(REPLACE ";" " " tests "${arg_TESTS}")
  # Compared with "", not tested as a condition: a text that ends in a
  # -NOTFOUND path is false to if().
  if(NOT "${lacking}" STREQUAL "" AND libtesk_tests_mode STREQUAL "ON")
    message(SEND_ERROR "libtesk_utils: LIBTESK_TESTS=ON, but not found: ${lacking} (for ${tests})")
  elseif(NOT "${lacking}" STREQUAL "")
    message(STATUS "libtesk_utils: tests off: ${tests}; not found: ${lacking}")
  endif()
  if(NOT "${lacking}" STREQUAL "")
    set_property(GLOBAL APPEND PROPERTY LIBTESK_NOT_FOUND "${lacking}")
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Every program of this build runs under the test launcher (valgrind, for
# memcheck) and, in a cross build, the emulator.
set(LIBTESK_RUN ${LIBTESK_TEST_LAUNCHER} ${CMAKE_CROSSCOMPILING_EMULATOR})
function(libtesk_add_test name target)
  add_test(NAME ${name} COMMAND ${LIBTESK_RUN} $<TARGET_FILE:${target}> ${ARGN})
endfunction()
# Runs a program of this build (after the words in ARGN, e.g. env VAR=...)
# and compares its standard output with a file.
function(libtesk_expect_output name target expected)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    "-DLAUNCHER=${ARGN};${LIBTESK_RUN}" "-DPROGRAM=$<TARGET_FILE:${target}>"
    "-DEXPECTED=${expected}" -P "${PROJECT_SOURCE_DIR}/tests/run_expect.cmake")
endfunction()
# Builds that the checks configure themselves use this build's compilers
# and generator: CMake takes the generator, platform and toolset from the
# environment, and harness.sh's cmake_nested passes the make program, which
# CMake reads from no variable of the environment.
set(LIBTESK_NESTED env)
foreach(var CMAKE_GENERATOR_PLATFORM CMAKE_GENERATOR_TOOLSET)
  if("${${var}}" STREQUAL "")
    list(APPEND LIBTESK_NESTED -u ${var})
  else()
    set(libtesk_nested_${var} "${var}=${${var}}")
  endif()
endforeach()
list(APPEND LIBTESK_NESTED "CC=${CMAKE_C_COMPILER}" "CXX=${CMAKE_CXX_COMPILER}"
  "CMAKE_GENERATOR=${CMAKE_GENERATOR}" ${libtesk_nested_CMAKE_GENERATOR_PLATFORM}
  ${libtesk_nested_CMAKE_GENERATOR_TOOLSET} "LIBTESK_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}")

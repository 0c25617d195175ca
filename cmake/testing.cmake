# What the suite needs: GoogleTest's sources (Debian's googletest, built by
# every build for its own architecture), Android's <android/log.h>
# (android-liblog-dev), and GCC and clang for the architecture, which build
# Android-style code with libtesk_android_log.h as porters do (the build's
# own compiler is one of them). LIBTESK_TESTS_MISSING names what is not found.
# Found through the find-root rules: a cross build takes them from its roots,
# unless its toolchain file names them (cmake/cross.cmake names the build
# machine's).
find_path(GTEST_SOURCE_DIR CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH DOC "GoogleTest sources")
find_path(ANDROID_LOG_INCLUDE_DIR android/log.h PATHS /usr/include/android)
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
set(LIBTESK_TESTS_MISSING)
foreach(compiler GCC GXX CLANG CLANGXX)
  if(NOT LIBTESK_${compiler})
    list(APPEND LIBTESK_TESTS_MISSING "LIBTESK_${compiler}")
  endif()
endforeach()
if(NOT EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
  list(APPEND LIBTESK_TESTS_MISSING "GoogleTest sources in GTEST_SOURCE_DIR=${GTEST_SOURCE_DIR}")
endif()
if(NOT EXISTS "${ANDROID_LOG_INCLUDE_DIR}/android/log.h")
  list(APPEND LIBTESK_TESTS_MISSING "Android's android/log.h (ANDROID_LOG_INCLUDE_DIR)")
endif()
string(REPLACE ";" ", " LIBTESK_TESTS_MISSING "${LIBTESK_TESTS_MISSING}")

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
# Builds that the checks configure themselves use this build's compilers.
set(LIBTESK_NESTED env "CC=${CMAKE_C_COMPILER}" "CXX=${CMAKE_CXX_COMPILER}")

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

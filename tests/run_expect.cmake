# Runs PROGRAM (after LAUNCHER, if set: an emulator, valgrind or env) and fails
# unless its standard output equals the file EXPECTED byte for byte.
execute_process(COMMAND ${LAUNCHER} "${PROGRAM}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ "${EXPECTED}" want)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${rc}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "${PROGRAM} printed:\n[${out}]\nexpected:\n[${want}]")
endif()

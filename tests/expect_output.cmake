# cmake -DPROGRAM=... -DARGUMENT=... -DEXPECTED=... -P expect_output.cmake
# Runs PROGRAM ARGUMENT and fails unless it exits with 0, writes exactly one
# line EXPECTED to standard output and nothing to standard error.
execute_process(COMMAND "${PROGRAM}" "${ARGUMENT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT}: exit status ${status}, expected 0\n${err}")
endif()
if(NOT out STREQUAL "${EXPECTED}\n")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} wrote [${out}], expected [${EXPECTED}\\n]")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} wrote to standard error: ${err}")
endif()

# fdravel-plot --export prints nothing when it succeeds, also where Qt would
# note a missing XDG_RUNTIME_DIR (as root in a container or CI).
# Usage: cmake -DPROGRAM=fdravel-plot -DOUT=file.png -P quiet_export.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR
          ${PROGRAM} --export ${OUT} --plot isotherm --eos kn --values 1.0
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "fdravel-plot --export failed (${status}): ${err}")
endif()
if(NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "fdravel-plot --export printed:\n${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "fdravel-plot --export wrote no ${OUT}")
endif()
file(REMOVE ${OUT})

# Run by ctest (through the TEST_INCLUDE_FILES of fdravel_discover_qt_tests):
# lists the test functions of FDRAVEL_QT_TEST_PROGRAM when the program (or the
# way its tests are made) is newer than the list, writes one add_test per function into
# FDRAVEL_QT_TEST_LIST_FILE and reads that file.
if(NOT EXISTS "${FDRAVEL_QT_TEST_PROGRAM}")
  # Not built: one test that fails and says so.
  add_test("${FDRAVEL_QT_TEST_TARGET}_NOT_BUILT" "${FDRAVEL_QT_TEST_TARGET}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${FDRAVEL_QT_TEST_LIST_FILE}" OR
   NOT "${FDRAVEL_QT_TEST_LIST_FILE}" IS_NEWER_THAN "${FDRAVEL_QT_TEST_PROGRAM}" OR
   NOT "${FDRAVEL_QT_TEST_LIST_FILE}" IS_NEWER_THAN "${FDRAVEL_QT_TEST_INCLUDE_FILE}" OR
   NOT "${FDRAVEL_QT_TEST_LIST_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${FDRAVEL_QT_TEST_PROGRAM}" -functions
                  WORKING_DIRECTORY "${FDRAVEL_QT_TEST_DIRECTORY}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${FDRAVEL_QT_TEST_PROGRAM} -functions: exit status ${status}\n${errors}")
  endif()
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
  if(NOT functions)
    message(FATAL_ERROR "${FDRAVEL_QT_TEST_PROGRAM} -functions listed no test function")
  endif()
  set(content "")
  foreach(function IN LISTS functions)
    string(REPLACE "()" "" function "${function}")
    set(name "${FDRAVEL_QT_TEST_TARGET}.${function}")
    string(APPEND content
      "add_test([==[${name}]==] [==[${FDRAVEL_QT_TEST_PROGRAM}]==] [==[${function}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES\n"
      "  WORKING_DIRECTORY [==[${FDRAVEL_QT_TEST_DIRECTORY}]==]\n"
      "  ENVIRONMENT [==[${FDRAVEL_QT_TEST_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${FDRAVEL_QT_TEST_LIST_FILE}" "${content}")
endif()
include("${FDRAVEL_QT_TEST_LIST_FILE}")

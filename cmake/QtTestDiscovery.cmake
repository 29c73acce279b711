# fdravel_discover_qt_tests(TARGET [ENVIRONMENT var=value...])
#
# Makes each test function of a Qt Test program a CTest test of its own,
# named TARGET.function and run as `TARGET function`, so that `ctest -j`
# spreads the program over the cores. The functions are listed by the program
# itself (its -functions option) when ctest runs, after a build, as
# gtest_discover_tests does in its PRE_TEST mode; the list is kept until the
# program is rebuilt. Each test runs with QT_QPA_PLATFORM=offscreen and the
# ENVIRONMENT given, in the current binary directory.
set(FDRAVEL_QT_TEST_LISTER "${CMAKE_CURRENT_LIST_DIR}/QtTestList.cmake")

function(fdravel_discover_qt_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  set(environment "QT_QPA_PLATFORM=offscreen" ${arg_ENVIRONMENT})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests_include.cmake")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests.cmake")
  # A bracket argument keeps the list's semicolons for the test property.
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(FDRAVEL_QT_TEST_TARGET [==[${target}]==])
set(FDRAVEL_QT_TEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(FDRAVEL_QT_TEST_LIST_FILE [==[${list_file}]==])
set(FDRAVEL_QT_TEST_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(FDRAVEL_QT_TEST_ENVIRONMENT [==[${environment}]==])
set(FDRAVEL_QT_TEST_INCLUDE_FILE [==[${include_file}]==])
include([==[${FDRAVEL_QT_TEST_LISTER}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

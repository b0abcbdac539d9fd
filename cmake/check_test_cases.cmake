# cmake -DPROGRAM=<test program> -P check_test_cases.cmake
# Fails when the GoogleTest program lists no test case: CTest would then run
# nothing of it and say nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} cannot list its test cases (exit status ${status})")
endif()
string(REGEX MATCHALL "\n  [A-Za-z_]" cases "\n${listing}")
list(LENGTH cases count)
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} holds no test case")
endif()

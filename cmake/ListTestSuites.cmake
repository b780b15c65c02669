# Run after a test program is linked (cmake -P): asks it for its tests and
# writes one CTest entry per suite, so a suite's cases share one process
# (a sanitizer build spends a second or more starting each process) while
# `ctest -R Suite` still picks suites by name.
#   -DPROGRAM=<test program> -DOUTPUT=<file to write> -DWORKING_DIRECTORY=<dir>
#   -DLABELS=<labels, comma-separated> -DTIMEOUT=<seconds per suite>
#   -DLONG_SUITES=<suites, comma-separated, that CTest starts first>
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# Parameter values printed after '#' may hold characters that a CMake list
# cannot carry; only the names before them matter here.
string(REGEX REPLACE "[;\\[\\]\\\\]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

string(REPLACE "," ";" labels "${LABELS}")
string(REPLACE "," ";" long_suites "${LONG_SUITES}")
set(script "# Written by ListTestSuites.cmake from ${PROGRAM}\n")
foreach(suite IN LISTS suites)
  string(APPEND script "add_test([=[${suite}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
    " TIMEOUT ${TIMEOUT}")
  if(labels)
    string(APPEND script " LABELS [=[${labels}]=]")
  endif()
  if(suite IN_LIST long_suites)
    # CTest starts the costliest first; a fresh build has no timings of its own yet.
    string(APPEND script " COST 100")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")

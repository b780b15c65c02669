# Runs a fuzzer for a bounded time on a scratch copy of its seed corpus;
# GE_FUZZ_SECONDS in the environment (./test's share of its fuzzing budget)
# overrides the time the build set.
if(DEFINED ENV{GE_FUZZ_SECONDS})
  set(SECONDS "$ENV{GE_FUZZ_SECONDS}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY "${CORPUS}/" DESTINATION "${SCRATCH}")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 "${SCRATCH}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${result}")
endif()

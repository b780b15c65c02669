# ge_library(NAME <target> [DEPS <targets and libraries>...])
# One static library per source folder: every .cpp of the calling folder.
function(ge_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ge_test(NAME <target> DEPS <libraries>...)
# One GoogleTest executable per test folder: every .cpp of the calling folder.
function(ge_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" PROJECT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# ge_fuzz_target(NAME <target> SOURCE <file> CORPUS <dir> DEPS <libraries>...)
# A libFuzzer target. CTest replays its seed corpus, then fuzzes it for a few
# seconds from a scratch copy so the checked-in corpus never changes.
function(ge_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;SECONDS" "DEPS" ${ARGN})
  if(NOT GE_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 10)
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}.replay COMMAND ${name} -runs=0 ${ARG_CORPUS})
  set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  add_test(NAME ${name}.run COMMAND ${CMAKE_COMMAND}
    -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${ARG_CORPUS} -DSCRATCH=${scratch} -DSECONDS=${ARG_SECONDS}
    -P "${CMAKE_SOURCE_DIR}/cmake/RunFuzzer.cmake")
  set_tests_properties(${name}.replay ${name}.run PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

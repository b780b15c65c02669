# Includes name their folder from the project root ("engine/core/GENode.h"),
# and a library shows its users its own headers only: each gets an include
# folder of its own in the build tree, holding links to the headers of its
# source folder under that folder's path.
function(ge_expose_headers target)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# ge_library(NAME <target> [DEPS <targets and libraries>...] [PRIVATE_DEPS ...] [EXCLUDE <files>...])
# One static library per source folder: every .cpp of the calling folder but
# the excluded ones.
function(ge_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # A folder with headers only (or none yet) still gives a target to link.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  ge_expose_headers(${name})
endfunction()

# ge_test(NAME <target> DEPS <libraries>... [LABELS <ctest labels>...])
# One GoogleTest executable per test folder: every .cpp of the calling folder.
# The folder's headers (fixtures other test folders share) are the library
# <target>_headers, which brings the same DEPS along.
function(ge_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  add_library(${name}_headers INTERFACE)
  target_link_libraries(${name}_headers INTERFACE ${ARG_DEPS} test_support)
  ge_expose_headers(${name}_headers)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${name}_headers engine_platform_implementation GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" PROJECT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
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
    set(ARG_SECONDS 6)
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} engine_platform_implementation)
  add_test(NAME ${name}.replay COMMAND ${name} -runs=0 ${ARG_CORPUS})
  set_tests_properties(${name}.replay PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  add_test(NAME ${name}.run COMMAND ${CMAKE_COMMAND}
    -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${ARG_CORPUS} -DSCRATCH=${scratch} -DSECONDS=${ARG_SECONDS}
    -P "${CMAKE_SOURCE_DIR}/cmake/RunFuzzer.cmake")
  set_tests_properties(${name}.replay ${name}.run PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

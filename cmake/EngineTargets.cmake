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

# ge_target_sources(<target> <batch size> <sources> <sources kept alone>)
# With GE_UNITY, the sources of the checkout are compiled in batches: each
# batch is one generated source that includes a few of them, so the headers
# they share are parsed once per batch. A batch names its sources from the
# checkout's root, never by absolute path, so the compiler cache still serves
# a clone in another folder. Generated sources stay alone, and so do the ones
# named alone (a file-local name that clashes with another source's).
function(ge_target_sources target size sources kept_alone)
  if(NOT GE_UNITY)
    target_sources(${target} PRIVATE ${sources})
    return()
  endif()
  set(batched)
  set(alone)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    string(FIND "${source}" "${CMAKE_BINARY_DIR}/" generated)
    get_filename_component(name "${source}" NAME)
    if(relative MATCHES "^\\.\\./" OR generated EQUAL 0 OR NOT source MATCHES "\\.cpp$" OR name IN_LIST kept_alone)
      list(APPEND alone "${source}")
    else()
      list(APPEND batched "${relative}")
    endif()
  endforeach()
  # Batches of nearly equal size, none larger than asked.
  list(LENGTH batched count)
  math(EXPR batches "(${count} + ${size} - 1) / ${size}")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  file(GLOB stale "${folder}/*.cpp")
  set(made)
  set(start 0)
  set(index 0)
  while(index LESS batches)
    math(EXPR index "${index} + 1")
    math(EXPR stop "${count} * ${index} / ${batches}")
    set(content "// Generated: the sources of one batch of ${target}.\n")
    while(start LESS stop)
      list(GET batched ${start} relative)
      string(APPEND content "#include \"${relative}\"\n")
      math(EXPR start "${start} + 1")
    endwhile()
    set(batch "${folder}/${target}_${index}.cpp")
    # Written only when it changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
    list(APPEND made "${batch}")
  endwhile()
  list(REMOVE_ITEM stale ${made})
  if(stale)
    file(REMOVE ${stale})
  endif()
  target_sources(${target} PRIVATE ${made} ${alone})
  target_compile_options(${target} PRIVATE "SHELL:-iquote ${CMAKE_SOURCE_DIR}")
  # GCC takes a source included into a batch for a header, and warns of the
  # file-local types its classes hold, which are right in a source of their own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# ge_precompile_headers(<target> <headers>...)
# Headers most sources of the target read, parsed once per target instead of
# once per source (about a third of a sanitized source's compile time).
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, to find a source
# that forgets an include.
function(ge_precompile_headers target)
  # A batch parses its headers once already, and a precompiled header would
  # tie the cached objects to this build folder.
  if(GE_UNITY)
    return()
  endif()
  set(headers ${ARGN})
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${target} PRIVATE ${headers})
  # ccache hashes a precompiled header only with this sloppiness; the compiler
  # itself checks the header's macros and timestamps. The header holds the
  # absolute paths of the folder it was made in, so the folder (which ccache's
  # base does not shorten inside a definition) keeps a clone elsewhere from
  # getting this one's header from the cache.
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
    target_compile_definitions(${target} PRIVATE "GE_PRECOMPILED_IN=${CMAKE_CURRENT_BINARY_DIR}")
  endif()
endfunction()

# ge_library(NAME <target> [DEPS <targets and libraries>...] [PRIVATE_DEPS ...] [EXCLUDE <files>...]
#            [UNITY_ALONE <files>...])
# One static library per source folder: every .cpp of the calling folder but
# the excluded ones. With GE_UNITY, the UNITY_ALONE files stay out of the batches.
function(ge_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE;UNITY_ALONE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC)
    ge_target_sources(${name} ${GE_UNITY_LIBRARY_BATCH} "${sources}" "${ARG_UNITY_ALONE}")
    # The sanitized tests spend most of their time in the libraries' per-frame
    # code, which runs two to three times slower unoptimised under the
    # sanitizers; the tests' own sources, far more of them and rarely hot, stay
    # at the build type's level, which keeps the build short.
    if(GE_SANITIZE)
      target_compile_options(${name} PRIVATE -O1)
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    ge_precompile_headers(${name} <string> <vector> <memory> <map> <set> <algorithm> <functional> <optional>
      <cstdint> <cstdlib> <cstring> <cmath>)
  else()
    # A folder with headers only (or none yet) still gives a target to link.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  ge_expose_headers(${name})
endfunction()

# ge_test(NAME <target> DEPS <libraries>... [LABELS <ctest labels>...]
#         [LONG_SUITES <suites>...] [EXCLUDE <files>...] [UNITY_ALONE <files>...])
# One GoogleTest executable per test folder: every .cpp of the calling folder
# but the excluded ones. With GE_UNITY, the UNITY_ALONE files stay out of the batches.
# The folder's headers (fixtures other test folders share) are the library
# <target>_headers, which brings the same DEPS along. CTest runs each suite of
# the program as one entry named after the suite (ListTestSuites.cmake).
# LONG_SUITES (those that play the game or draw whole screens for many
# seconds) start before the rest, so none is left running alone at the end.
function(ge_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;LONG_SUITES;EXCLUDE;UNITY_ALONE" ${ARGN})
  add_library(${name}_headers INTERFACE)
  target_link_libraries(${name}_headers INTERFACE ${ARG_DEPS} test_support)
  ge_expose_headers(${name}_headers)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  # The paths a test reads live in one generated source, not in every object
  # (tests/support/BuildPaths.h), so objects do not depend on where the
  # checkout is and the compiler cache serves a clone in another folder.
  set(paths "${CMAKE_CURRENT_BINARY_DIR}/${name}_paths.cpp")
  file(GENERATE OUTPUT "${paths}" CONTENT "#include \"tests/support/BuildPaths.h\"

namespace testsupport {
namespace buildpaths {

extern const char kProjectSourceDir[] = R\"path(${CMAKE_SOURCE_DIR})path\";
extern const char kTestSourceDir[] = R\"path(${CMAKE_CURRENT_SOURCE_DIR})path\";
extern const char kResourceRoot[] = R\"path(${GE_RESOURCE_ROOT})path\";
extern const char kScreenshotDir[] = R\"path(${CMAKE_CURRENT_BINARY_DIR}/screenshots)path\";
extern const char kGameBinary[] = R\"path($<$<TARGET_EXISTS:game>:$<TARGET_FILE:game>>)path\";
extern const char kOnlineRunDriver[] =
    R\"path($<$<TARGET_EXISTS:online_run_driver>:$<TARGET_FILE:online_run_driver>>)path\";

}  // namespace buildpaths
}  // namespace testsupport
")
  add_executable(${name})
  ge_target_sources(${name} ${GE_UNITY_TEST_BATCH} "${sources};${paths}" "${ARG_UNITY_ALONE}")
  target_link_libraries(${name} PRIVATE ${name}_headers engine_platform_implementation GTest::gtest)
  target_compile_options(${name} PRIVATE -include tests/support/BuildPaths.h)
  # GoogleTest's headers cost most of a test source's compile time.
  ge_precompile_headers(${name} <gtest/gtest.h> <string> <vector> <memory> <functional> <map> <algorithm>
    <filesystem>)

  string(REPLACE ";" "," labels "${ARG_LABELS}")
  string(REPLACE ";" "," long_suites "${ARG_LONG_SUITES}")
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${suites}
      -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DLABELS=${labels} -DLONG_SUITES=${long_suites}
      -DTIMEOUT=1800
      -P "${CMAKE_SOURCE_DIR}/cmake/ListTestSuites.cmake"
    VERBATIM)
  # A program that was not built yet shows as one failing entry.
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include}" "if(EXISTS [=[${suites}]=])
  include([=[${suites}]=])
else()
  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# ge_fuzz_program(<program> SOURCES <fuzz_<name>.cpp>... CORPORA <dir> DEPS <libraries>...)
# libFuzzer targets linked once, into one program: each fuzz_<name>.cpp
# keeps its own entry points under names of its own, and fuzz_<name>, a
# link to the program beside it, runs that target (the program picks it by
# the name it was started under). CTest replays each seed corpus
# <dir>/<name>/, then fuzzes it for a few seconds from a scratch copy so the
# checked-in corpus never changes.
function(ge_fuzz_program program)
  cmake_parse_arguments(ARG "" "CORPORA;SECONDS" "SOURCES;DEPS" ${ARGN})
  if(NOT GE_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 6)
  endif()
  set(declarations "")
  set(entries "")
  set(links "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(stem "${source}" NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" name "${stem}")
    set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS
      "LLVMFuzzerTestOneInput=${stem}_testOneInput" "LLVMFuzzerInitialize=${stem}_initialize")
    string(APPEND declarations "extern \"C\" int ${stem}_testOneInput(const std::uint8_t*, std::size_t);\n"
      "extern \"C\" __attribute__((weak)) int ${stem}_initialize(int*, char***);\n")
    string(APPEND entries "    {\"${stem}\", ${stem}_testOneInput, ${stem}_initialize},\n")
    list(APPEND links COMMAND ${CMAKE_COMMAND} -E create_symlink ${program} ${stem})
    # In a home of their own, as the other tests run (tests/CMakeLists.txt).
    add_test(NAME ${stem}.replay COMMAND ${GE_ISOLATED_RUN} "${CMAKE_CURRENT_BINARY_DIR}/${stem}" -runs=0
      "${ARG_CORPORA}/${name}")
    set_tests_properties(${stem}.replay PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
    set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${stem}-corpus")
    add_test(NAME ${stem}.run COMMAND ${GE_ISOLATED_RUN} ${CMAKE_COMMAND}
      -DFUZZER=${CMAKE_CURRENT_BINARY_DIR}/${stem} -DCORPUS=${ARG_CORPORA}/${name} -DSCRATCH=${scratch}
      -DSECONDS=${ARG_SECONDS} -P "${CMAKE_SOURCE_DIR}/cmake/RunFuzzer.cmake")
    set_tests_properties(${stem}.replay ${stem}.run PROPERTIES TIMEOUT 300 LABELS fuzz)
  endforeach()
  set(table "${CMAKE_CURRENT_BINARY_DIR}/${program}_table.cpp")
  file(WRITE "${table}.in" "// Made by CMake: the fuzz targets of ${program}.\n"
    "#include \"tests/fuzz/FuzzTargetTable.h\"\n\n${declarations}\n"
    "const fuzztargets::Entry fuzztargets::kTargets[] = {\n${entries}};\n"
    "const std::size_t fuzztargets::kTargetCount = sizeof(kTargets) / sizeof(kTargets[0]);\n")
  configure_file("${table}.in" "${table}" COPYONLY)
  add_executable(${program} ${ARG_SOURCES} "${table}" "${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzTargetTable.cpp")
  target_compile_options(${program} PRIVATE -fsanitize=fuzzer)
  target_link_options(${program} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${program} PRIVATE ${ARG_DEPS} engine_platform_implementation)
  add_custom_command(TARGET ${program} POST_BUILD ${links} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" VERBATIM)
endfunction()

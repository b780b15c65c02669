# The resource root the game reads, built from the sources in content/ by
# tools/content.py: one build step per source, rerun only when that source or
# a file it was made from changes (each step writes a depfile naming them).
# Generated files live only here, never in the repository.
set(GE_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content")

# Debian's interpreter, which has the Debian packages the builders import
# (another python3 may come first on the PATH).
find_program(GE_CONTENT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT GE_CONTENT_PYTHON)
  find_program(GE_CONTENT_PYTHON NAMES python3)
endif()
# A build that only tests code (the ThreadSanitizer pass) reads the root
# another build of this checkout made, instead of building it again.
set(GE_PREBUILT_RESOURCES "" CACHE PATH "A resource root built by another build; empty: build one here")
if(GE_PREBUILT_RESOURCES)
  set(GE_RESOURCE_ROOT "${GE_PREBUILT_RESOURCES}")
  add_custom_target(resources)
  return()
endif()
set(GE_RESOURCE_ROOT "${CMAKE_BINARY_DIR}/resources")

execute_process(COMMAND "${GE_CONTENT_PYTHON}" -c "import PIL, numpy, fontTools"
  RESULT_VARIABLE content_modules OUTPUT_QUIET ERROR_QUIET)
find_program(GE_OGGENC oggenc)
if(NOT content_modules EQUAL 0 OR NOT GE_OGGENC)
  message(FATAL_ERROR "The content builders need python3-pil, python3-numpy, python3-fonttools and "
    "vorbis-tools (tools/setup.sh installs them).")
endif()

set(content_tool "${CMAKE_SOURCE_DIR}/tools/content.py")
set(content_records "${CMAKE_BINARY_DIR}/content-records")
file(GLOB content_kit CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/contentkit/*.py")
list(APPEND content_kit "${content_tool}" "${CMAKE_SOURCE_DIR}/tools/scenec.py")
# Adding or removing a source configures again, which lists the sources anew.
file(GLOB content_folders_watch CONFIGURE_DEPENDS "${GE_CONTENT_DIR}/*/*")

execute_process(COMMAND "${GE_CONTENT_PYTHON}" "${content_tool}" --content "${GE_CONTENT_DIR}" list
  OUTPUT_VARIABLE content_list ERROR_VARIABLE content_error RESULT_VARIABLE content_listed)
if(NOT content_listed EQUAL 0)
  message(FATAL_ERROR "${content_error}")
endif()

set(content_outputs)
string(REPLACE "\n" ";" content_lines "${content_list}")
foreach(line IN LISTS content_lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 relative)
  list(GET fields 1 made)
  string(REPLACE " " ";" made "${made}")
  get_filename_component(kind "${relative}" DIRECTORY)
  get_filename_component(name "${relative}" NAME_WLE)
  set(outputs)
  foreach(file IN LISTS made)
    list(APPEND outputs "${GE_RESOURCE_ROOT}/${file}")
  endforeach()
  set(record "${content_records}/${kind}/${name}.outputs")
  set(depfile "${content_records}/${kind}/${name}.d")
  add_custom_command(OUTPUT ${outputs} "${record}"
    COMMAND "${GE_CONTENT_PYTHON}" "${content_tool}" --content "${GE_CONTENT_DIR}"
      build "${GE_CONTENT_DIR}/${relative}" --root "${GE_RESOURCE_ROOT}" --depfile "${depfile}" --record "${record}"
    DEPENDS "${GE_CONTENT_DIR}/${relative}" "${GE_CONTENT_DIR}/palette.json" ${content_kit}
    DEPFILE "${depfile}"
    COMMENT "Content ${relative}"
    VERBATIM)
  list(APPEND content_outputs ${outputs} "${record}")
endforeach()

# Also drops files that a removed or renamed source made earlier.
add_custom_target(resources ALL
  COMMAND "${GE_CONTENT_PYTHON}" "${content_tool}" --content "${GE_CONTENT_DIR}"
    prune --root "${GE_RESOURCE_ROOT}" --records "${content_records}"
  DEPENDS ${content_outputs}
  COMMENT "Resource root ${GE_RESOURCE_ROOT}"
  VERBATIM)

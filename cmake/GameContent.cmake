# The resource root the game reads, built from the sources in content/ by
# tools/content.py in one step that rebuilds only the sources whose file or a
# file they were made from changed (each source leaves a record naming them).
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
  foreach(file IN LISTS made)
    list(APPEND content_outputs "${GE_RESOURCE_ROOT}/${file}")
  endforeach()
  list(APPEND content_sources "${GE_CONTENT_DIR}/${relative}")
  list(APPEND content_outputs "${content_records}/${kind}/${name}.outputs")
endforeach()

# One step for the whole content: the tool builds only the sources that are
# out of date (by the records each source leaves), in one process and a few
# forked from it, and drops the files a removed or renamed source made. Its
# depfile names every file the sources were made from.
set(content_stamp "${content_records}/built")
add_custom_command(OUTPUT "${content_stamp}"
  BYPRODUCTS ${content_outputs}
  COMMAND "${GE_CONTENT_PYTHON}" "${content_tool}" --content "${GE_CONTENT_DIR}"
    update --root "${GE_RESOURCE_ROOT}" --records "${content_records}"
    --depfile "${content_records}/built.d" --stamp "${content_stamp}"
  DEPENDS ${content_sources} "${GE_CONTENT_DIR}/palette.json" ${content_kit}
  DEPFILE "${content_records}/built.d"
  COMMENT "Resource root ${GE_RESOURCE_ROOT}"
  VERBATIM)

add_custom_target(resources ALL DEPENDS "${content_stamp}")

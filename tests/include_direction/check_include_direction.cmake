# Fails, naming each file and include, when a file below SOURCE_DIR includes a folder that
# the table LAYERS does not allow for its own folder. A file follows the line of the deepest
# folder with a line that holds it; it may include the files of that folder and of the
# folders above it (but none of their sub-folders with a line of their own) and every file
# below a folder its line names.
#   cmake -DSOURCE_DIR=<src> -DLAYERS=<table> -P check_include_direction.cmake
# Only includes whose first part names a folder of SOURCE_DIR are checked.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SOURCE_DIR}" OR NOT EXISTS "${LAYERS}")
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -DLAYERS=<table> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(rule_folders "")
file(STRINGS "${LAYERS}" table_lines)
foreach(line IN LISTS table_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([^: \t]+)[ \t]*:(.*)$")
    message(FATAL_ERROR "${LAYERS}: not a line of \"folder: allowed folders\": ${line}")
  endif()
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND rule_folders "${folder}")
  set("allowed_${folder}" "${allowed}")
endforeach()

# The deepest folder with a line of its own that holds `path`.
function(rule_of path out)
  set(rule "")
  foreach(folder IN LISTS rule_folders)
    string(LENGTH "${folder}" folder_length)
    string(LENGTH "${rule}" rule_length)
    if(path MATCHES "^${folder}/" AND folder_length GREATER rule_length)
      set(rule "${folder}")
    endif()
  endforeach()
  set(${out} "${rule}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE source_files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.y")
list(SORT source_files)
foreach(source IN LISTS source_files)
  rule_of("${source}" rule)
  if(rule STREQUAL "")
    list(APPEND faults "src/${source}: its folder has no line in ${LAYERS}")
    continue()
  endif()

  file(STRINGS "${SOURCE_DIR}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(include_line IN LISTS include_lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${include_line}")
    string(REGEX REPLACE "/.*$" "" top "${included}")
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}")
      continue()
    endif()
    # The own folder and the folders above it admit their own files (a sub-folder stands
    # on its parents), not a sub-folder with a line of its own; a named folder admits every
    # file below it.
    rule_of("${included}" included_rule)
    set(admitted_here FALSE)
    if(included_rule STREQUAL rule OR rule MATCHES "^${included_rule}/")
      set(admitted_here TRUE)
    endif()
    foreach(folder IN LISTS allowed_${rule})
      if(included MATCHES "^${folder}/")
        set(admitted_here TRUE)
      endif()
    endforeach()
    if(NOT admitted_here)
      list(JOIN allowed_${rule} " " allowed_text)
      list(APPEND faults "src/${source}: #include \"${included}\" points against the direction (${rule} may include: ${allowed_text})")
    endif()
  endforeach()
endforeach()

# One line per fault, unwrapped, so each names its file and include whole.
foreach(fault IN LISTS faults)
  message(NOTICE "${fault}")
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the direction of ${LAYERS}")
endif()

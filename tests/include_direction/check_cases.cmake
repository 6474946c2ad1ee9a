# Runs the include-direction check over a small tree under two tables and compares what it
# reports. cmake -DFIXTURE=<tests/fixtures/include_direction> -P check_cases.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_include_direction.cmake")

# Each case: table file | "pass" or "fail" | the lines the report must hold, separated by "&".
set(cases
  "layers_direction.txt|fail|src/low/c.cpp: #include \"high/d.h\" points against the direction (low may include: )&src/low/leaf/b.h: #include \"low/a.h\" points against the direction (low/leaf may include: )&src/loose/f.h: its folder has no line in"
  "layers_open.txt|pass|")
# Includes that every table admits: the own folder, a sub-folder of it, a file without a
# folder, a folder that is not in the tree.
set(never_reported "src/low/a.h" "src/high/d.h" "src/high/e.y")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 table)
  list(GET fields 1 verdict)
  list(LENGTH fields field_count)
  set(expected "")
  if(field_count GREATER 2)
    list(GET fields 2 expected)
    string(REPLACE "&" ";" expected "${expected}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE}/src -DLAYERS=${FIXTURE}/${table} -P ${checker}
                  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(verdict STREQUAL "pass" AND NOT result EQUAL 0)
    list(APPEND failures "${table}: expected to pass, reported:\n${report}")
  elseif(verdict STREQUAL "fail" AND result EQUAL 0)
    list(APPEND failures "${table}: expected to fail, passed")
  endif()
  foreach(line IN LISTS expected)
    string(FIND "${report}" "${line}" at)
    if(at LESS 0)
      list(APPEND failures "${table}: report lacks \"${line}\":\n${report}")
    endif()
  endforeach()
  foreach(source IN LISTS never_reported)
    string(FIND "${report}" "${source}:" at)
    if(NOT at LESS 0)
      list(APPEND failures "${table}: reports ${source}, whose includes are all admitted:\n${report}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failure_text)
  message(FATAL_ERROR "${failure_text}")
endif()

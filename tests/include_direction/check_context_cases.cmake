# Runs the context check over a small tree for two context headers and compares what it
# reports. cmake -DFIXTURE=<tests/fixtures/context_below> -P check_context_cases.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(FIXTURE "${FIXTURE}" ABSOLUTE)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_context_below.cmake")

# Each case: context header | "pass" or "fail" | the lines the report must hold, separated by "&".
# ctx.h reaches other.h, whose .cpp uses it, directly and through middle.h.
set(cases
  "lib/ctx.h|fail|src/lib/ctx.h: #include \"lib/other.h\" reaches up&src/lib/middle.h: #include \"lib/other.h\" reaches up"
  "lib/clean_ctx.h|pass|")
# State headers below the context that include only what stands below it.
set(never_reported "src/lib/part_state.h" "src/lib/base.h" "lib/part.h")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 context)
  list(GET fields 1 verdict)
  list(LENGTH fields field_count)
  set(expected "")
  if(field_count GREATER 2)
    list(GET fields 2 expected)
    string(REPLACE "&" ";" expected "${expected}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE}/src -DCONTEXT=${context} -P ${checker}
                  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(verdict STREQUAL "pass" AND NOT result EQUAL 0)
    list(APPEND failures "${context}: expected to pass, reported:\n${report}")
  elseif(verdict STREQUAL "fail" AND result EQUAL 0)
    list(APPEND failures "${context}: expected to fail, passed")
  endif()
  foreach(line IN LISTS expected)
    string(FIND "${report}" "${line}" at)
    if(at LESS 0)
      list(APPEND failures "${context}: report lacks \"${line}\":\n${report}")
    endif()
  endforeach()
  foreach(name IN LISTS never_reported)
    string(FIND "${report}" "${name}" at)
    if(NOT at LESS 0)
      list(APPEND failures "${context}: reports ${name}, which stands below the context:\n${report}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failure_text)
  message(FATAL_ERROR "${failure_text}")
endif()

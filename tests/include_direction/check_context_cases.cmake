# Runs the context check over a small tree for two context headers and compares what it
# reports. cmake -DFIXTURE=<tests/fixtures/context_below> -P check_context_cases.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
get_filename_component(FIXTURE "${FIXTURE}" ABSOLUTE)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_context_below.cmake")

# Each case: context header | "pass" or "fail" | the lines the report must hold, separated by "&".
# ctx.h reaches other.h, whose .cpp uses it, directly and through middle.h.
set(cases
  "lib/ctx.h|fail|src/lib/ctx.h: #include \"lib/other.h\" reaches up&src/lib/middle.h: #include \"lib/other.h\" reaches up"
  "lib/clean_ctx.h|pass|")
# State headers below the context that include only what stands below it.
set(never_reported "src/lib/part_state.h" "src/lib/base.h" "lib/part.h")

run_case_table("${checker}" CONTEXT "${FIXTURE}/src" "${cases}" "${never_reported}")

# Runs the include-direction check over a small tree under two tables and compares what it
# reports. cmake -DFIXTURE=<tests/fixtures/include_direction> -P check_cases.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_include_direction.cmake")

# Each case: table file | "pass" or "fail" | the lines the report must hold, separated by "&".
# The direction table: a folder's own line does not admit its sub-folder that has a line
# (low/a.h), and the sub-folder's stricter line does not admit what its parent's would (b.h).
set(cases
  "${FIXTURE}/layers_direction.txt|fail|src/low/c.cpp: #include \"high/d.h\" points against the direction (low may include: )&src/low/a.h: #include \"low/leaf/b.h\" points against the direction (low may include: )&src/low/leaf/b.h: #include \"high/d.h\" points against the direction (low/leaf may include: )&src/loose/f.h: its folder has no line in"
  "${FIXTURE}/layers_open.txt|pass|")
# Includes that every table admits: the own folder, the folder above (b.h includes low/a.h),
# a file without a folder, a folder that is not in the tree.
set(never_reported "#include \"low/a.h\"" "src/high/d.h:" "src/high/e.y:")

run_case_table("${checker}" LAYERS "${FIXTURE}/src" "${cases}" "${never_reported}")

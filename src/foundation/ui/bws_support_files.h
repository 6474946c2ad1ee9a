// The files that support asks the user for, shown on request: the log file of this run
// and the error list.
#pragma once

// Opens the log file of this run in its application, or says that there is none.
void show_log_file();

// The work of the dialog command "dc_show_error_file" (its first parameter not 0 asks for
// only_with_entries). The error list is never started in this library, so it answers
// false; unless only_with_entries it first tells the user that no error file was saved.
bool show_error_file(bool only_with_entries);

/*
 * Answers the support dialog's requests for files: a log file recorded for this run is opened
 * through launch_file, and when there is none, or an error file is asked for without
 * only_with_entries, a message box tells the user.
 */
#include "foundation/ui/bws_support_files.h"

#include "foundation/settings/bws_application_data.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/files/bws_log_file.h"

void show_log_file() {
    const std::string& path = log_file_state().log_file_path;
    if (!path.empty()) {
        launch_file(path, "Log file", true, true, 0);
        return;
    }
    do_message_box("No log file saved. Please Check \"Write Traces to Log File\" on the Support dialog, and run the "
                   "process again to get an error log to send to " +
                       current_application().vendor + ".",
                   "", ui::MB_OK);
}

bool show_error_file(bool only_with_entries) {
    if (only_with_entries) return false;
    do_message_box("No error file saved", "", ui::MB_OK);
    return false;
}

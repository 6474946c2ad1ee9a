// Opening files and web pages with the user's application: the opener program gets the
// path or address as one argument of an argument vector, never a shell command.
#include "foundation/ui/bws_launch.h"

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_format.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/process.h"

namespace {

constexpr int launch_wait_step_ms = 500;

// The opener gets the path as its single argument. Example with longest_wait_ms 1200: "Waiting" is
// traced at 0, 500, 1000 and 1500 ms, and the loop breaks at 1500 if the opener is still running.
// Timing out still answers true. A limit of 0 or less waits until the opener ends.
bool open_and_wait(const std::string& path, const std::string& label, bool no_waiting, int longest_wait_ms) {
    auto opener = sys::child_process::start({sys::opener_program(), path}, "");
    if (!opener) {
        BWS_TRACE("launch_file", TRACE_KIND_ERROR)("Unable to %s.\n\nCannot launch file: %s", label, path);
        return false;
    }
    if (no_waiting) return true;
    int waited = 0;
    bool ended = opener->wait_for(0);
    while (!ended) {
        BWS_TRACE("launch_file")("Waiting: %s - (%.1f seconds elapsed)", label, waited / 1000.0);
        if (longest_wait_ms > 0 && waited >= longest_wait_ms) break;
        ended = opener->wait_for(launch_wait_step_ms);
        waited += launch_wait_step_ms;
    }
    return true;
}

}  // namespace

cl_launch_hooks& launch_hooks() {
    static cl_launch_hooks hooks;
    return hooks;
}

bool launch_file(const std::string& path, const std::string& label, bool no_waiting, bool no_wait_dialog,
                 int longest_wait_ms) {
    if (!does_file_exist(path, label, false)) return false;
    std::function<void()> close_wait_dialog;
    // Whatever open_and_wait answers, the closer it returns runs afterwards.
    if (!no_wait_dialog && launch_hooks().show_wait_dialog)
        close_wait_dialog =
            launch_hooks().show_wait_dialog("Processing", format_text("Processing: %s.\n\nPlease wait...", label));
    bool started = open_and_wait(path, label, no_waiting, longest_wait_ms);
    if (close_wait_dialog) close_wait_dialog();
    return started;
}

void load_url(const std::string& address) {
    std::string url = address.find("://") == std::string::npos ? "http://" + address : address;
    replace_text(url, "http://http:", "http://");
    if (!sys::child_process::start({sys::opener_program(), url}, ""))
        BWS_TRACE("load_url", TRACE_KIND_ERROR)("File: %s could not be opened", url);
}

#include "foundation/files/bws_log_file.h"

#include <dlfcn.h>
#include <link.h>

#include "foundation/settings/bws_application_data.h"
#include "foundation/files/bws_files.h"
#include "foundation/files/bws_folders.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/trace/bws_trace_sinks.h"

namespace {

// Set while a line is written. A failure to create the file is reported through the
// trace, whose error line comes back here: without this it would try again, fail and
// report again without end.
bool writing_log_line = false;

class writing_scope {
public:
    writing_scope() { writing_log_line = true; }
    ~writing_scope() { writing_log_line = false; }
    writing_scope(const writing_scope&) = delete;
    writing_scope& operator=(const writing_scope&) = delete;
};

// The file of the C++ runtime this library runs on.
std::string runtime_library_file() {
    void* handle = dlopen("libstdc++.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return "libstdc++.so.6";
    link_map* map = nullptr;
    std::string file = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? map->l_name : "libstdc++.so.6";
    dlclose(handle);
    return file;
}

std::string active_model_path() {
    const cl_host_bridge& bridge = host_bridge();
    if (trace_sinks().exiting || !bridge.active_model_path) return {};
    try {
        return bridge.active_model_path();
    } catch (...) {
        return {};
    }
}

void write_header(cl_output_file& file) {
    const cl_application_data& application = current_application();
    file.write_formatted("LOGFL: %s: %s\n", application.product_name, application.version);
    file.write_formatted("Time: %s\n", get_clock_text());
    file.write_formatted("SU Version: %s\n", application.host_version);
    file.write_formatted("SU Model: %s\n", active_model_path());
    file.write_formatted("System: %s\n", get_windows_version());
    file.write_formatted("C++ runtime: %s\n", get_application_version(runtime_library_file(), false));
}

void close_ignoring_failure(cl_output_file& file) {
    try {
        file.close();
    } catch (const cl_file_error&) {
        // The line is lost; reporting it would log again.
    }
}

void append_line(cl_log_file_state& state, const std::string& line) {
    writing_scope scope;
    if (state.log_file_path.empty()) {
        state.log_file_path = get_app_data_folder() + "/" + get_product_name() + "_LOG_FILE.txt";
        normalize_path(state.log_file_path);
    }
    cl_output_file file;
    try {
        if (state.first_write) {
            if (!file.open(state.log_file_path, OUTPUT_REPORT_FAILURE)) return;
            state.first_write = false;
            write_header(file);
        } else if (!file.open_for_append(state.log_file_path, true)) {
            return;
        }
        file.write_string(line);
        if (line.empty() || line.back() != '\n') file.write_string("\n");
    } catch (const cl_file_error&) {
        // A line that could not be written is lost, like one whose file would not open.
    }
    close_ignoring_failure(file);
}

}  // namespace

cl_log_file_state& log_file_state() {
    static cl_log_file_state state;
    return state;
}

void write_to_log_file(const std::string& line) {
    if (writing_log_line) return;
    cl_log_file_state& state = log_file_state();
    append_line(state, line);
    if (state.box_shown || state.first_write) return;
    // Set before the box: lines traced while it is up go to the file and show no second box.
    state.box_shown = true;
    do_message_box(format_text("Writing log messages to file: %s", state.log_file_path), "Log File", ui::MB_OK);
    append_line(state, "After Log File Message Box\n");
}

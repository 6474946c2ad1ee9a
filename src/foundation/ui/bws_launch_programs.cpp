// The program picked once per file type, the launch-file dialog and its command, and the
// choice of the renderer's batch program.
#include <cctype>
#include <cstdlib>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/process.h"

namespace {

// The cast to unsigned char keeps bytes above 127 out of the negative range that std::tolower does
// not accept.
std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One setting per extension, case-folded, so files whose extensions differ only in case share one
// saved program.
std::string program_variable_name(const std::string& file) {
    return format_text("scomm_launch_%s_file_name", lower_case(get_file_extension(file)));
}

// The opener program as a full path found in PATH; empty when it is not there.
std::string opener_path() {
    // A name that already holds a slash is returned as a path without being checked here.
    std::string opener = sys::opener_program();
    if (opener.find('/') != std::string::npos) return opener;
    // An unset PATH is searched like an empty one, so nothing is found.
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // The test uses <= so the entry after the last colon is also tried; empty entries from "::" or
    // a leading colon are skipped, and the first folder holding an executable opener wins.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t colon = folders.find(':', start);
        std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!folder.empty() && sys::is_executable_file(folder + "/" + opener)) return folder + "/" + opener;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

// Started without waiting; the child is reaped when it ends.
bool start_program_with(const std::string& program, const std::string& argument) {
    // True means only that the child was started, not that it opened the file.
    return sys::child_process::start({program, argument}, "").has_value();
}

}  // namespace

// Resolves the program for the file's extension: the saved program if it still exists, otherwise
// the opener found in PATH, and empty when neither is executable.
std::string get_launch_application(const std::string& file) {
    std::string normalized = file;
    normalize_path(normalized);
    std::string variable = program_variable_name(normalized);
    global_variables().preset_global_String(variable, SAVE_PROFILE, "", false, false, 0);
    std::string program = global_variables().get_global_String(variable);
    if (!program.empty() && !does_file_exist(program, "Launch File", true)) program.clear();
    // The platform's own choice for any file is the opener, which hands it to the user's application.
    if (program.empty()) program = opener_path();
    if (!sys::is_executable_file(program)) program.clear();
    // Writing the result back means a saved program that has vanished is replaced in the profile
    // by the opener path or by an empty string.
    global_variables().set_global_String(variable, program);
    global_variables().set_global_String("scomm_launch_application", program);
    return program;
}

// False when the file is missing or no dialog can be loaded; true when the program was started at
// once or the dialog was shown.
bool launch_file_dialog(const std::string& file, const std::string& label, bool launch_at_once) {
    std::string normalized = file;
    normalize_path(normalized);
    if (!does_file_exist(normalized, label, false)) {
        BWS_TRACE("launch_file_dialog", TRACE_KIND_REPORT)("File to launch not found: %s", normalized);
        return false;
    }
    // These two settings are what the dialog and launch_file_command read later.
    global_variables().set_global_String("scomm_launch_file_name", normalized);
    global_variables().set_global_String("scomm_launch_file_message", label + " file saved.");
    std::string program = get_launch_application(normalized);
    if (launch_at_once && !program.empty() && does_file_exist(program, "EXE file", true)) {
        if (start_program_with(program, normalized)) return true;
        BWS_TRACE("launch_file_dialog", TRACE_KIND_ERROR)("Could not launch file with: %s", program);
        // A failed immediate launch falls through to the dialog with no application named.
        program.clear();
    }
    // Only the file name is shown here, replacing the full path that get_launch_application stored
    // in the same setting.
    global_variables().set_global_String("scomm_launch_application", get_file_name(program));
    if (!launch_hooks().load_dialog) {
        BWS_TRACE("launch_file_dialog", TRACE_KIND_ERROR)("%s", "Cannot show the dialog comm_launch_file.");
        return false;
    }
    launch_hooks().load_dialog("comm_launch_file");
    return true;
}

// Re-reads the file from the setting that launch_file_dialog stored and resolves its program again
// on every call; 1 only when something was started, 0 otherwise, including for "QorImage" and
// unknown commands.
int launch_file_command(const std::string& sub_command, ui::Hwnd dialog_window, bool& refresh_dialog) {
    std::string file = global_variables().get_global_String("scomm_launch_file_name");
    normalize_path(file);
    std::string program = get_launch_application(file);
    if (sub_command == "QorImage") return 0;
    // "open_file" without a usable program does not return here but reaches the browse branch
    // below, so the user can pick one.
    if (sub_command == "open_file" && !program.empty() && does_file_exist(program, "Launch File", true)) {
        if (start_program_with(program, file)) return 1;
        BWS_TRACE("dc_launch_file", TRACE_KIND_ERROR)("Could not launch file with: %s", program);
        return 0;
    }
    if (sub_command == "open_folder") {
        std::size_t slash = file.rfind('/');
        // For "/home/u/a.png" the folder is "/home/u"; a file in the root ("/a.png") or a name
        // with no slash gives an empty folder and the error below.
        std::string folder = slash == std::string::npos || slash == 0 ? std::string() : file.substr(0, slash);
        if (folder.empty() || !does_file_exist(folder, "Launch Folder", true)) {
            BWS_TRACE("dc_launch_file", TRACE_KIND_ERROR)("Cannot launch folder for: %s", file);
            return 0;
        }
        // The opener's bare name is used here rather than the PATH search of opener_path.
        if (start_program_with(sys::opener_program(), folder)) return 1;
        BWS_TRACE("dc_launch_file", TRACE_KIND_ERROR)("Could not launch folder: %s", folder);
        return 0;
    }
    if (sub_command != "browse" && sub_command != "open_file") return 0;

    std::string chosen;
    std::string title = format_text("Program to open %s files", get_file_extension(file));
    // The browser starts at the current program; a choice is saved for this extension and the
    // dialog asked to refresh, but the file is not opened and 0 is still returned.
    if (browse_for_file(dialog_window, title, program, chosen, "exe", BROWSE_OPEN_EXISTING)) {
        global_variables().set_global_String(program_variable_name(file), chosen);
        global_variables().set_global_String("scomm_launch_application", get_file_name(chosen));
        refresh_dialog = true;
    }
    return 0;
}

// Unless bvs_run_32_bit_batch_exe is set, prefers a 64 variant beside the program:
// "dir/VistrelBatch.exe" becomes "dir/VistrelBatch64.exe", used only if it exists; a last part
// with no dot has "64.exe" appended whole.
std::string choose_64bit_executable(const std::string& folder, const std::string& program) {
    std::string path = folder + "/" + program;
    // The library is built for 64-bit systems only, so the 64-bit test always passes.
    if (global_variables().get_global_bool("bvs_run_32_bit_batch_exe")) return path;
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    std::string candidate = stem + "64.exe";
    return does_file_exist(candidate, "", true) ? candidate : path;
}

std::string get_VistrelBatch_exe() {
    // The path is returned even when neither file exists, after the trace.
    std::string path = choose_64bit_executable(get_module_folder(), std::string("VistrelBatch") + ".exe");
    if (!does_file_exist(path, "", true))
        BWS_TRACE("get_VistrelBatch_exe", TRACE_KIND_ERROR)("Cannot locate Batch executable:\n\t%s", path);
    return path;
}

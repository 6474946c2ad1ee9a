/*
 * Implements the application object and the library's start-up. start_library builds the
 * module-wide objects, points the trace console, log header and window hooks at functions here,
 * registers an end proc with Ruby, then runs InitInstance and starts the screen loop. The current
 * application record is written twice: set_product_identity fills fixed identity fields during
 * InitInstance, and do_dll_init later applies the plug-in's prefix, product name, unit and host
 * version. The window lookups share the cached host_window_: find_host_window reuses it while it
 * is alive and otherwise searches, and get_sketchup_window, dialog_position_window and
 * get_app_window each add their own fallbacks.
 */
#include "ruby/lumivane_app.h"

#include <ruby.h>

#include <algorithm>
#include <utility>

#include "commands/dlg_commands.h"
#include "dcl/dcl_constants.h"
#include "dcl/dcl_keywords.h"
#include "dcl/dlg_command_table.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_error_out.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_host_bridge.h"
#include "foundation/files/bws_language.h"
#include "foundation/ui/bws_launch.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/files/bws_log_file.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/ui/bws_trace_outputs.h"
#include "foundation/trace/bws_trace_sinks.h"
#include "foundation/settings/bws_units.h"
#include "imaging/bws_filter_history.h"
#include "platform/win/core/window_system.h"
#include "ruby/command_bridge.h"
#include "ruby/dialog_layer.h"
#include "ruby/screen_loop.h"
#include "ruby/ruby_guard.h"
#include "ruby/skp_ruby.h"

namespace {

// Host unit code -> internal length unit.
constexpr std::pair<int, int> host_units[] = {{0, 1}, {1, 0}, {2, 11}, {3, 12}, {4, 10}};

// Overwrites the identity fields of the current record; web_address is reset to a default-built
// cl_application_data's value and the relative folder is emptied.
void set_product_identity(const cl_skp_dll_app& app) {
    cl_application_data& record = current_application();
    record.product_name = app.product_name();
    record.application_name = app.product_name();
    record.relative_application_folder.clear();
    record.developer_folder = "Lumivane\\bw_debug";
    record.vendor = "Brightwold Systems";
    record.version = get_version_string();
    record.build = get_build_code();
    record.product_code = "lv";
    record.release_code = "10";
    record.web_address = cl_application_data().web_address;
}

ui::Hwnd check_for_sketchup_window(ui::Hwnd window, const char* label) {
    // A null or dead handle is reported and rejected before anything else is asked of it.
    if (!window || !ui::is_window(window)) {
        BWS_TRACE("check_for_sketchup_window", TRACE_KIND_REPORT)("Bad window to check: %#x %s", window, label);
        return 0;
    }
    // Windows of other processes are skipped without a report, so only a window in this process
    // can match.
    if (ui::owner_process(window) != ui::our_process()) return 0;
    // The caption test is a substring match, e.g. "house.skp - SketchUp" passes.
    if (ui::window_text(window).find(" - SketchUp") == std::string::npos) return 0;
    return window;
}

// Runs before Ruby tears down: from here on nothing may reach Ruby or show a dialog.
void mark_exiting(VALUE) { theApp().ExitInstance(); }

void puts_to_ruby_console(const std::string& line) {
    try {
        cl_ruby::puts(line);
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
        throw std::runtime_error("Ruby refused the line");
    }
}

// The log header names the host's model; a host that refuses leaves it empty.
std::string active_model_path_for_log() {
    try {
        return get_active_model_path();
    } catch (const ruby_jump&) {
        // Same pattern as the console: the pending Ruby error is cleared and the empty path lets
        // the log header be written anyway.
        rb_set_errinfo(Qnil);
        return {};
    }
}

}  // namespace

bool cl_skp_dll_app::InitInstance() {
    tracing_enabled = true;
    // main_window() is still 0 at this point, so the answer is the host window or whatever
    // get_sketchup_window falls back to.
    main_window_ = get_app_window();
    add_dialog_commands();
    return true;
}

int cl_skp_dll_app::ExitInstance() {
    // Only the sinks' exiting flag changes; mark_exiting ignores the 0 returned.
    trace_sinks().exiting = true;
    return 0;
}

void cl_skp_dll_app::set_unit(int host_code) {
    // Linear search over the five pairs, e.g. host code 2 finds {2, 11}, so both
    // length_units().units and unit_code_ become 11; a code like 7 finds nothing.
    auto found = std::find_if(std::begin(host_units), std::end(host_units),
                              [&](const auto& entry) { return entry.first == host_code; });
    if (found == std::end(host_units)) return;
    length_units().units = found->second;
    unit_code_ = found->second;
}

void cl_skp_dll_app::do_dll_init(const std::string& prefix, const std::string& product_name, int host_unit,
                                 const std::string& host_version) {
    // An unknown product is reported and the current identity stays.
    application_table().select_application_by_name(product_name, true);
    // The record is fetched after the selection, so the writes below land in whichever record is
    // current then.
    cl_application_data& record = current_application();
    record.host_version = host_version;
    ruby_command_prefix() = prefix;
    // Spaces become underscores, e.g. "My Tool" becomes "My_Tool", and app_name_ keeps that form.
    std::replace(record.application_name.begin(), record.application_name.end(), ' ', '_');
    // Version and build are written again here, after the selection may have made another record
    // current.
    record.version = get_version_string();
    record.build = get_build_code();
    app_name_ = record.application_name;
    // registry_key_ takes the vendor of the current record.
    registry_key_ = record.vendor;
    BWS_TRACE("cl_skp_dll_app::do_dll_init", TRACE_KIND_REPORT)(
        "after SetRegistryKey  m_pszRegistryKey: %s (m_pszAppName: %s)", registry_key_, app_name_);
    // The unit comes last; an unknown host code keeps the previous unit.
    set_unit(host_unit);
}

void cl_skp_dll_app::set_application_folder(const std::string& folder) { application_folder_override() = folder; }

ui::Hwnd cl_skp_dll_app::find_host_window() {
    // The cached handle is reused only while it still names a live window; once the host window
    // closes, a new search runs.
    if (host_window_ && ui::is_window(host_window_)) return host_window_;
    BWS_TRACE("cl_skp_dll_app::get_sketchup_window")("before while(pwndChild)");
    for (ui::Hwnd window : ui::top_level_windows()) {
        // The first top-level window that passes the check is cached and returned; later windows
        // are not looked at.
        if (check_for_sketchup_window(window, "Desktop Child")) {
            host_window_ = window;
            return window;
        }
    }
    BWS_TRACE("cl_skp_dll_app::get_sketchup_window")("after while(pwndChild)");
    // No match leaves host_window_ unchanged and answers 0.
    return 0;
}

ui::Hwnd cl_skp_dll_app::get_sketchup_window() {
    if (const ui::Hwnd host = find_host_window()) return host;
    BWS_TRACE("cl_skp_dll_app::get_sketchup_window", TRACE_KIND_DEBUG_ERROR)("GET SKETCHUP WINDOW: return null");
    // The foreground window is returned but not cached, so the next call searches again.
    return ui::foreground_window();
}

// The foreground window is no base for a position: a dialog of ours that is closing is
// the foreground window then, and a position measured from it is its own frame.
ui::Hwnd cl_skp_dll_app::dialog_position_window() {
    if (const ui::Hwnd host = find_host_window()) return host;
    // The window recorded at start-up is used only while it still exists.
    if (main_window_ && ui::is_window(main_window_)) return main_window_;
    // find_host_window has just failed here, so get_sketchup_window searches once more and ends
    // with the foreground window.
    return get_sketchup_window();
}

void cl_skp_dll_app::set_sketchup_window(ui::Hwnd window) { host_window_ = window; }

bool CLumivaneApp::InitInstance() {
    // The identity is written before the base InitInstance, so the record is complete before
    // tracing turns on and the main window is looked up.
    set_product_identity(*this);
    cl_skp_dll_app::InitInstance();
    return true;
}

CLumivaneApp& theApp() {
    // A function-local static built on the first call; build_load_time_objects makes that call
    // first, so it is destroyed after the other objects built there.
    static CLumivaneApp app;
    return app;
}

ui::Hwnd get_app_window() {
    // The candidates are tried in list order and the first live one wins; the foreground window is
    // the last resort and is not checked.
    for (ui::Hwnd window : {theApp().get_sketchup_window(), theApp().main_window(), ui::active_window()})
        if (window && ui::is_window(window)) return window;
    return ui::foreground_window();
}

void build_load_time_objects() {
    // ORDER MATTERS: the link order of the library's module-wide objects; each area adds
    // its accessor at its place, and the objects are destroyed in the reverse order.
    theApp();
    application_folder_override();  // the application object's folder field
    filter_history();  // with the editor's status line
    filter_status();
    dcl_constants();
    global_variables();
    length_units();
    dcl_keyword_table();
    command_table();
    init_ruby_class_handles();
    error_context_text();
    current_application();
    application_table();
    suppressed_errors();
    currency_format();
    get_module_file_name();
    language_handler();
    log_file_state();
}

void start_library() {
    build_load_time_objects();
    // The hooks are filled only after build_load_time_objects and install_trace_sinks have run, so
    // the objects they go into exist.
    install_trace_sinks();
    trace_sinks().ruby_console = puts_to_ruby_console;
    host_bridge().active_model_path = active_model_path_for_log;
    host_bridge().app_window = get_app_window;
    launch_hooks().app_window = get_app_window;
    install_command_hooks();
    install_dialog_layer();
    // rb_set_end_proc runs mark_exiting when the interpreter ends; Qnil is the unused data
    // argument.
    rb_set_end_proc(mark_exiting, Qnil);
    // InitInstance runs after every hook is in place, and the screen loop starts last.
    theApp().InitInstance();
    start_screen_loop();
}

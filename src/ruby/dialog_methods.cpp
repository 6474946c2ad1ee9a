// The Ruby methods that load a dialog by name and reach an open one, and what the dialog
// windows need from the Ruby bridge.
#include "compile/dlg_load_dialog.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_hooks.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/dialog_layer.h"
#include "ruby/lumivane_app.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Modal OK: 1, after the variables are saved; Cancel or a failed load: 2; a modeless
// dialog, new or already open: 0.
int load_dialog_for_ruby(const std::string& name, const std::string& file, const std::string& parent_name) {
    // The parent name is only traced; it does not reach the load itself.
    if (!parent_name.empty()) BWS_TRACE("do_load_dialog", TRACE_KIND_REPORT)("DO LOAD DIALOG: PARENT: %s", parent_name);
    const std::string options = file.empty() ? std::string() : "-f " + file;
    const cl_dialog_load_result result = dlg_load_dialog_or_sub(name, 0, options, 0, 0, 0, true);
    switch (result.kind) {
    // The globals are saved before the answer goes back, so Ruby code that reads them after a 1
    // finds them already saved.
    case cl_dialog_load_result::ok: global_variables().save_all_globals(); return 1;
    case cl_dialog_load_result::open: return 0;
    default: return 2;
    }
}

}  // namespace

void install_dialog_layer() {
    // The dialogs get their main window from the app's dialog_position_window. It is asked each
    // time the hook runs, not once at install, so the answer reflects what the app holds at that
    // moment.
    dialog_hooks().main_window = [] { return theApp().dialog_position_window(); };
    install_dialog_launch_hooks();
}

VALUE SEXT_calls::dll_call_load_dialog(VALUE, VALUE name) {
    // Loads by name alone, with no file options and no parent.
    return SEXT_GUARDED("SEXT_calls::dll_call_load_dialog",
                        [&] { return INT2FIX(load_dialog_for_ruby(cl_ruby::value_to_CString(name), "", "")); });
}

// Same as dll_call_load_dialog, but the file is passed as a -f option and the parent name is
// traced only.
VALUE SEXT_calls::dll_call_load_dialog_special(VALUE, VALUE name, VALUE file, VALUE parent_name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_load_dialog_special", [&] {
        return INT2FIX(load_dialog_for_ruby(cl_ruby::value_to_CString(name), cl_ruby::value_to_file_name(file),
                                            cl_ruby::value_to_CString(parent_name)));
    });
}

VALUE SEXT_calls::dll_call_set_item_text(VALUE, VALUE dialog_name, VALUE sid, VALUE text) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_item_text", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        // Only dialogs that find_open_dialog reports can be changed. A missing dialog or a missing
        // control is traced as an error, and Ruby receives nil in every case, success included.
        cl_dynamic_dialog* dialog = find_open_dialog(name);
        if (!dialog) {
            BWS_TRACE("SEXT_calls::dll_call_set_item_text", TRACE_KIND_ERROR)(
                "Dialog not found for dll_call_set_item_text: '%s' sid: '%s'", name, id);
            return Qnil;
        }
        // The control is looked up by its text id inside that one dialog.
        cl_dialog_item* item = dialog->get_dialog_control(id);
        if (!item) {
            BWS_TRACE("SEXT_calls::dll_call_set_item_text", TRACE_KIND_ERROR)(
                "Dialog Control not found for dll_call_set_item_text: '%s' sid: '%s''", name, id);
            return Qnil;
        }
        item->set_item_text(cl_ruby::value_to_CString(text));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_set_dialog_title(VALUE, VALUE dialog_name, VALUE title) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_dialog_title", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        // A dialog that is not open is traced, and nil is returned, the same as on success.
        cl_dynamic_dialog* dialog = find_open_dialog(name);
        if (!dialog) {
            BWS_TRACE("SEXT_calls::dll_call_set_dialog_title", TRACE_KIND_ERROR)(
                "Dialog not found for dll_call_set_dialog_title: '%s'", name);
            return Qnil;
        }
        dialog->set_dialog_title(cl_ruby::value_to_CString(title));
        return Qnil;
    });
}

// The Ruby methods on tab containers and on the option dialog of the current product.
#include "commands/dlg_option_dialog.h"
#include "dialogs/dlg_tabs_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// nullptr when no open dialog has that name, or when its control for sid is missing or is not a
// cl_tabs_box.
cl_tabs_box* open_tab_container(const std::string& dialog_name, const std::string& sid) {
    cl_dynamic_dialog* dialog = find_open_dialog(dialog_name);
    return dialog ? dynamic_cast<cl_tabs_box*>(dialog->get_dialog_control(sid)) : nullptr;
}

}  // namespace

VALUE SEXT_calls::dll_call_do_tab(VALUE, VALUE dialog_name, VALUE sid, VALUE index) {
    return SEXT_GUARDED("SEXT_calls::dll_call_do_tab", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        // index goes through value_to_int, so nil selects tab 0. The tab is then set first and
        // shown second.
        const int selected = cl_ruby::value_to_int(index);
        if (cl_tabs_box* tabs = open_tab_container(name, id)) {
            tabs->set_current_tab(selected);
            tabs->show_selected_tab();
        } else {
            BWS_TRACE("SEXT_calls::dll_call_do_tab", TRACE_KIND_DEBUG_ERROR)("control is not a tab control");
        }
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_get_current_tab_name(VALUE, VALUE dialog_name, VALUE sid) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_current_tab_name", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        // This one dialog name answers itself without a lookup, and sid is ignored for it.
        if (name == "vistrel_ready_tab") return cl_ruby::CString_to_value(name);
        cl_tabs_box* tabs = open_tab_container(name, id);
        if (!tabs) {
            BWS_TRACE("SEXT_calls::dll_call_get_current_tab_name", TRACE_KIND_DEBUG_ERROR)(
                "control is not a tab control: %s\nDialog: %s", id, name);
            // A missing tab container answers the Integer -1 instead of a String, so callers must
            // check the type of the answer.
            return INT2FIX(-1);
        }
        const std::string page = tabs->get_current_tab_dialog();
        BWS_TRACE("SEXT_calls::dll_call_get_current_tab_name")("dll_call_get_current_tab_name: %s %s --> %s", name, id,
                                                               page);
        return cl_ruby::CString_to_value(page);
    });
}

VALUE SEXT_calls::dll_call_update_options_dialog(VALUE, VALUE save) {
    return SEXT_GUARDED("SEXT_calls::dll_call_update_options_dialog", [&] {
        // save follows ruby_value_to_bool, so nil and 0 mean false.
        update_option_dialog(ruby_value_to_bool(save));
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_is_option_dialog_up(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_is_option_dialog_up",
                        [&] { return bool_to_ruby_value(find_option_dialog() != nullptr); });
}

VALUE SEXT_calls::dll_call_close_options_dialog(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_close_options_dialog", [&] {
        // Closing goes through the dialog's Cancel path. true is answered whether or not a dialog
        // was open.
        if (cl_dynamic_dialog* dialog = find_option_dialog()) dialog->OnCancel();
        return Qtrue;
    });
}

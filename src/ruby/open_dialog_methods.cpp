// The Ruby methods that ask about open dialogs, refresh, read back, enable and close them,
// and load support dialogs.
#include "commands/dlg_support_dialog.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Converts the Ruby name and returns what find_open_dialog finds for it, null when no such dialog
// is open.
cl_dynamic_dialog* open_dialog_named(VALUE name) { return find_open_dialog(cl_ruby::value_to_CString(name)); }

}  // namespace

VALUE SEXT_calls::dll_call_load_support_dlg(VALUE, VALUE name) {
    // Every call passes 0 as the second argument; the int load_support_dialog returns reaches Ruby
    // as a Fixnum.
    return SEXT_GUARDED("SEXT_calls::dll_call_load_support_dlg",
                        [&] { return INT2FIX(load_support_dialog(cl_ruby::value_to_CString(name), 0)); });
}

VALUE SEXT_calls::dll_call_enable_control(VALUE, VALUE dialog_name, VALUE sid, VALUE enable) {
    return SEXT_GUARDED("dll_call_enable_control", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        const bool on = ruby_value_to_bool(enable);
        // A missing dialog is only traced; true comes back either way, so Ruby cannot tell whether
        // a control changed.
        if (cl_dynamic_dialog* dialog = find_open_dialog(name)) {
            dialog->enable_control(id, on);
        } else {
            BWS_TRACE("dll_call_enable_control", TRACE_KIND_REPORT)("Dialog not found for enable_control: %s sid: %s", name,
                                                                    id);
        }
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_is_dialog_up(VALUE, VALUE name) {
    // True exactly when a dialog of that name is open.
    return SEXT_GUARDED("SEXT_calls::dll_call_is_dialog_up",
                        [&] { return bool_to_ruby_value(open_dialog_named(name) != nullptr); });
}

VALUE SEXT_calls::dll_call_dialog_do_getvals(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_dialog_do_getvals", [&] {
        cl_dynamic_dialog* dialog = open_dialog_named(name);
        // Values are read back only from an open dialog, with DO_DIALOG_AND_CONNECTED; the answer
        // says whether the dialog was found, not whether the reading worked.
        if (dialog) dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
        return bool_to_ruby_value(dialog != nullptr);
    });
}

VALUE SEXT_calls::dll_call_unload_dialog(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_unload_dialog", [&] {
        cl_dynamic_dialog* dialog = open_dialog_named(name);
        // The closing lists may keep it open; it may also be gone once this returns.
        if (dialog) dialog->OnCancel();
        // The answer uses only the pointer value held before OnCancel, so the dialog is not
        // touched after it may have been destroyed.
        return bool_to_ruby_value(dialog != nullptr);
    });
}

VALUE SEXT_calls::dll_call_update_dialog(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_update_dialog", [&] {
        // UpdateData(false) runs only on an open dialog, yet the answer is true even when none was
        // found.
        if (cl_dynamic_dialog* dialog = open_dialog_named(name)) dialog->UpdateData(false);
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_get_current_dialog(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_current_dialog", [&] {
        const auto& open = dialog_table().entries();
        // The last element of entries() is reported as current; an empty table gives an empty
        // string instead of reading past the end.
        return cl_ruby::CString_to_value(open.empty() ? std::string() : open.back()->name);
    });
}

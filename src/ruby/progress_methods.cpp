// The Ruby methods that show progress: the progress item of a dialog described in DCL, and
// the library's one wait dialog.
#include <utility>

#include "compile/dlg_progress.h"
#include "dialogs/bws_sleep_dialog.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// The wait dialog of dll_call_sleep_dialog; at most one. Like every open dialog it is
// left alone when the process ends: the window layer may be gone by then.
cl_sleep_dialog*& held_wait_dialog() {
    static cl_sleep_dialog* dialog = nullptr;
    return dialog;
}

}  // namespace

VALUE SEXT_calls::dll_call_set_progress(VALUE, VALUE dialog_name, VALUE sid, VALUE message, VALUE low, VALUE high,
                                        VALUE position) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_progress", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        switch (set_dialog_progress(name, id, cl_ruby::value_to_CString(message), cl_ruby::value_to_int(low),
                                    cl_ruby::value_to_int(high), cl_ruby::value_to_int(position))) {
        case progress_outcome::no_dialog:
            BWS_TRACE("SEXT_calls::dll_call_set_progress", TRACE_KIND_ERROR)("Dialog not found: %s", name);
            return Qnil;
        case progress_outcome::not_a_progress_item:
            BWS_TRACE("SEXT_calls::dll_call_set_progress", TRACE_KIND_REPORT)(
                "Cannot process progress dialog. Image box control not found: %s - %s.", name, id);
            return Qfalse;
        case progress_outcome::done: break;
        }
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_sleep_dialog(VALUE, VALUE title, VALUE text, VALUE progress) {
    return SEXT_GUARDED("SEXT_calls::dll_call_sleep_dialog", [&] {
        const std::string message = cl_ruby::value_to_CString(text);
        cl_sleep_dialog*& held = held_wait_dialog();
        if (message.empty() && held) {
            delete std::exchange(held, nullptr);
            return Qnil;
        }
        if (!held) held = new cl_sleep_dialog(cl_ruby::value_to_CString(title), message, 0);
        held->set_progress(cl_ruby::value_to_int(progress), message);
        return Qnil;
    });
}

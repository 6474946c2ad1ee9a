// Methods whose work comes with a later part of the library. Until then each answers the
// neutral value of its row and traces that it is not available yet.

#include "foundation/trace/bws_trace.h"
#include "ruby/sext_calls.h"

namespace {

VALUE not_available(const char* trace_name, VALUE answer) {
    BWS_TRACE(trace_name)("not available yet");
    return answer;
}

}  // namespace

namespace SEXT_calls {

// ---- dialogs and windows
VALUE dll_call_load_image(VALUE, VALUE, VALUE, VALUE, VALUE) { return not_available("SEXT_calls::dll_call_load_image", Qnil); }

// ---- tabs and option dialogs
VALUE dll_call_do_tab(VALUE, VALUE, VALUE, VALUE) { return not_available("SEXT_calls::dll_call_do_tab", Qnil); }
VALUE dll_call_get_current_tab_name(VALUE, VALUE, VALUE) { return not_available("SEXT_calls::dll_call_get_current_tab_name", rb_utf8_str_new_cstr("")); }
VALUE dll_call_update_options_dialog(VALUE, VALUE) { return not_available("SEXT_calls::dll_call_update_options_dialog", Qtrue); }
VALUE dll_call_is_option_dialog_up(VALUE) { return not_available("SEXT_calls::dll_call_is_option_dialog_up", Qfalse); }
VALUE dll_call_close_options_dialog(VALUE) { return not_available("SEXT_calls::dll_call_close_options_dialog", Qtrue); }

}  // namespace SEXT_calls

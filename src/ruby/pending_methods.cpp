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

}  // namespace SEXT_calls

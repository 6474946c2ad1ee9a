// Methods about the library itself: the call-count listing and the constant answers.
#include <map>
#include <string>

#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"

namespace {

// Method name -> call count. Nothing enters counts, so the listing is empty.
const std::map<std::string, int>& dll_call_counts() {
    static const std::map<std::string, int> counts;
    return counts;
}

}  // namespace

VALUE SEXT_calls::dll_call_dump_calls(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_dump_calls", [] {
        for (const auto& [name, count] : dll_call_counts())
            BWS_TRACE("SEXT_calls::dll_call_dump_calls")("key: '%s' count: %d", name, count);
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_is_debug(VALUE) { return Qfalse; }

VALUE SEXT_calls::dll_call_start_memory_check(VALUE) { return Qnil; }

VALUE SEXT_calls::dll_call_end_memory_check(VALUE) { return Qnil; }

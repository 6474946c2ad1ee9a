// The two methods through which the plug-in writes into the library's trace.
#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"
#include "foundation/settings/bws_ruby_location.h"

namespace {

// Each method has its own flag, so a nested call of the same method made while it runs returns nil
// without tracing, while the other method can still run during it.
bool do_trace_running = false;
bool do_error_running = false;

// Set while a call runs; cleared on every way out, also through do_dll_catch.
class call_flag {
public:
    explicit call_flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~call_flag() { flag_ = false; }
    call_flag(const call_flag&) = delete;
    call_flag& operator=(const call_flag&) = delete;

private:
    bool& flag_;
};

// Message and location are both read as text, and the location is parsed into file, line and
// function for the trace. Only errors get with_edition_contact applied, and the text goes through
// "%s" so a percent sign in it is printed rather than read as a format directive.
void trace_at_ruby_location(VALUE message, VALUE location, int kind) {
    std::string text = ruby_value_to_chars(message);
    ruby_location where = parse_ruby_location(ruby_value_to_chars(location));
    if (kind == TRACE_KIND_ERROR) text = with_edition_contact(text);
    cl_trace(where.file, where.line, where.function, kind, TRACE_NEVER_TO_RUBY)("%s", text);
}

// The flag's scope closes before finish_handler, so the flag is already clear when the outcome is
// turned into the answer. The work itself answers Qtrue.
VALUE guarded_trace_call(bool& running, const char* trace_name, int kind, VALUE message, VALUE location) {
    if (running) return Qnil;
    handler_outcome outcome;
    {
        call_flag flag(running);
        auto work = [&] {
            trace_at_ruby_location(message, location, kind);
            return Qtrue;
        };
        outcome = run_handler_work(work);
    }
    return finish_handler(outcome, trace_name, __FILE__, __LINE__);
}

}  // namespace

VALUE SEXT_calls::dll_call_do_trace(VALUE, VALUE message, VALUE location) {
    return guarded_trace_call(do_trace_running, "SEXT_calls::dll_call_do_trace", TRACE_KIND_TRACE, message, location);
}

VALUE SEXT_calls::dll_call_do_error(VALUE, VALUE message, VALUE location) {
    return guarded_trace_call(do_error_running, "SEXT_calls::dll_call_do_error", TRACE_KIND_ERROR, message, location);
}

// Keeping Ruby's non-local exits and C++ unwinding apart. Every Ruby API call that may
// raise runs inside protect(): a Ruby exception becomes a C++ ruby_jump that unwinds the
// library's frames, and guarded() re-raises it (or the library's own error) only after
// every C++ object of the call is gone.
#pragma once

#include <ruby.h>

#include <string>

#include "foundation/trace/bws_error_out.h"
#include "platform/screen/screen_mode.h"
#include "platform/win/dialogs/dialog_player.h"

class ruby_jump {
public:
    explicit ruby_jump(int state) : state(state) {}
    int state;
};

// Runs fn (which must hold only trivially destructible values, since Ruby may longjmp out
// of it) under rb_protect. Throws ruby_jump when Ruby raised.
template <class F>
VALUE protect(F&& fn) {
    auto thunk = [](VALUE data) -> VALUE { return (*reinterpret_cast<std::remove_reference_t<F>*>(data))(); };
    int state = 0;
    VALUE result = rb_protect(thunk, reinterpret_cast<VALUE>(&fn), &state);
    if (state) throw ruby_jump(state);
    return result;
}

struct handler_outcome {
    VALUE result = Qnil;
    int jump_state = 0;          // a Ruby exception to pass on unchanged
    VALUE raise_message = Qnil;  // an Exception the library asked for (a fatal error)
    bool failed = false;         // anything else: the catch-all
};

// Leaves through Ruby when the work did not succeed; otherwise answers its result.
VALUE finish_handler(const handler_outcome& outcome, const char* trace_name, const char* file, int line);

template <class Work>
handler_outcome run_handler_work(Work& work) {
    handler_outcome outcome;
    try {
        // Where the host's message loop would have delivered them.
        ui::play_modeless_steps();
        outcome.result = work();
    } catch (const ruby_jump& jump) {
        outcome.jump_state = jump.state;
    } catch (const cl_ruby_raise& request) {
        outcome.raise_message = rb_utf8_str_new(request.what(), static_cast<long>(std::char_traits<char>::length(request.what())));
    } catch (...) {
        outcome.failed = true;
    }
    return outcome;
}

// The shape of every handler that does work: the work runs inside one catch-all and any
// failure ends in do_dll_catch with the handler's trace name and source location.
// The lambda may capture only VALUEs and other trivially destructible values.
template <class Work>
VALUE guarded(const char* trace_name, const char* file, int line, Work&& work) {
    const handler_outcome outcome = run_handler_work(work);
    // The call may have changed windows or timers that the desktop shows.
    ui::wake_screen_loop();
    return finish_handler(outcome, trace_name, file, line);
}

#define SEXT_GUARDED(trace_name, work) guarded(trace_name, __FILE__, __LINE__, work)

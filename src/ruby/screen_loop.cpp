#include "ruby/screen_loop.h"

#include <ruby.h>
#include <ruby/thread.h>

#include "platform/screen/host_wait.h"
#include "platform/screen/screen_mode.h"
#include "ruby/ruby_guard.h"

namespace {

// A turn that only waited or delivered wakes nobody: it is not a call of the plug-in.
VALUE one_turn(VALUE) {
    auto work = [] {
        ui::pump_screen_events();
        return Qnil;
    };
    return finish_handler(run_handler_work(work), "screen_loop", __FILE__, __LINE__);
}

// A turn that failed was reported where it failed; the loop goes on, as a message loop
// does after a handler's error.
VALUE turn_failed(VALUE, VALUE error) {
    rb_warn("lumivane screen: %" PRIsVALUE, rb_obj_as_string(error));
    return Qnil;
}

VALUE screen_loop(void*) {
    while (ui::screen_mode_on()) rb_rescue2(one_turn, Qnil, turn_failed, Qnil, rb_eException, static_cast<VALUE>(0));
    return Qnil;
}

void stop_screen(VALUE) { ui::stop_screen_mode(); }

void* run_block(void* data) {
    const ui::blocking_wait& wait = *static_cast<const ui::blocking_wait*>(data);
    wait.block(wait.data);
    return nullptr;
}

// The screen's waits let go of Ruby's lock, so the plug-in's threads run and a signal
// wakes the wait; the interrupt then leaves as the usual exception, and the library's
// frames unwind on the way (a modal dialog ends as Cancel).
void wait_without_lock(const ui::blocking_wait& wait) {
    protect([&] {
        rb_thread_call_without_gvl(run_block, const_cast<ui::blocking_wait*>(&wait), wait.wake, wait.wake_data);
        rb_thread_check_ints();
        return Qnil;
    });
}

}  // namespace

void start_screen_loop() {
    if (!ui::start_screen_mode()) return;
    ui::install_host_wait(wait_without_lock);
    rb_thread_create(screen_loop, nullptr);
    rb_set_end_proc(stop_screen, Qnil);
}

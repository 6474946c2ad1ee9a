#include "ruby/screen_loop.h"

#include <ruby.h>

#include "platform/screen/screen_mode.h"
#include "ruby/ruby_guard.h"

namespace {

// How long the loop sleeps between turns, letting the plug-in's threads run.
constexpr long turn_pause_us = 15000;

VALUE one_turn(VALUE) {
    return SEXT_GUARDED("screen_loop", [] {
        ui::pump_screen_events();
        return Qnil;
    });
}

// A turn that failed was reported where it failed; the loop goes on, as a message loop
// does after a handler's error.
VALUE turn_failed(VALUE, VALUE error) {
    rb_warn("lumivane screen: %" PRIsVALUE, rb_obj_as_string(error));
    return Qnil;
}

VALUE screen_loop(void*) {
    while (ui::screen_mode_on()) {
        rb_rescue2(one_turn, Qnil, turn_failed, Qnil, rb_eException, static_cast<VALUE>(0));
        rb_thread_wait_for(timeval{0, turn_pause_us});
    }
    return Qnil;
}

void stop_screen(VALUE) { ui::stop_screen_mode(); }

}  // namespace

void start_screen_loop() {
    if (!ui::start_screen_mode()) return;
    rb_thread_create(screen_loop, nullptr);
    rb_set_end_proc(stop_screen, Qnil);
}

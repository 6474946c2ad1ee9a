#include "ruby/lumivane_app.h"

#include <ruby.h>

#include "foundation/bws_host_bridge.h"
#include "foundation/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/skp_ruby.h"

namespace {

// Runs before Ruby tears down: from here on nothing may reach Ruby or show a dialog.
void mark_exiting(VALUE) { host_bridge().exiting = true; }

void puts_to_ruby_console(const std::string& line) {
    try {
        cl_ruby::puts(line);
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
        throw std::runtime_error("Ruby refused the line");
    }
}

}  // namespace

void start_library() {
    // The host classes are looked up while tracing is still off, so a missing one is
    // not reported.
    init_ruby_class_handles();
    host_bridge().ruby_puts = puts_to_ruby_console;
    rb_set_end_proc(mark_exiting, Qnil);
    tracing_enabled = true;
}

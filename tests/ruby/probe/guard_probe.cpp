// Test-only extension: handlers that fail in each way the handler boundary must survive.
#include <ruby.h>

#include <stdexcept>
#include <string>

#include "commands/dlg_command.h"
#include "dcl/dcl_command_list.h"
#include "dialogs/dyn_dialog.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/lumivane_app.h"
#include "ruby/ruby_guard.h"
#include "ruby/skp_ruby.h"

namespace {

// Raised by each tracked constructor and lowered by each destructor. live_count hands the value to
// Ruby, so a test can compare it before and after a failed call.
int live_objects = 0;

// Counts itself, so a test can see that every C++ object of a failed call was destroyed.
struct tracked {
    std::string payload = std::string(64, 'x');
    tracked() { ++live_objects; }
    ~tracked() { --live_objects; }
};

// A C++ exception leaves the guarded lambda while a tracked object is alive. The return after the
// throw gives the lambda its VALUE return type.
VALUE throw_cpp(VALUE) {
    return SEXT_GUARDED("probe::throw_cpp", [] {
        tracked t;
        throw std::runtime_error("library failure");
        return Qnil;
    });
}

// Issues a trace of the fatal kind from inside the guard while a tracked object is alive.
VALUE raise_fatal(VALUE) {
    return SEXT_GUARDED("probe::raise_fatal", [] {
        tracked t;
        BWS_TRACE("probe::raise_fatal", TRACE_KIND_FATAL)("fatal %s", "thing");
        return Qnil;
    });
}

// Calls "explode" on the given object with no arguments, inside protect, so any Ruby exception it
// raises must pass both protect and the guard.
VALUE ruby_error_in_protect(VALUE, VALUE object) {
    return SEXT_GUARDED("probe::ruby_error_in_protect", [&] {
        tracked t;
        return protect([&] { return rb_funcall(object, rb_intern("explode"), 0); });
    });
}

// The one probe method that runs without the guard.
VALUE start(VALUE) {
    start_library();
    return Qnil;
}

// Runs one dialog command with text parameters for a windowless dialog "ab_probe" whose
// one item has the sid "probe_item"; answers the list's answer.
VALUE run_dialog_command(VALUE, VALUE name, VALUE parameters) {
    // parameters is read with RARRAY_LEN and rb_ary_entry without a type check, so callers must
    // pass an Array.
    return SEXT_GUARDED("probe::run_dialog_command", [&] {
        cl_dynamic_dialog dialog(0, "ab", "ab_probe");
        cl_dialog_item* item = dialog.add_item(std::make_unique<cl_dialog_item>("text", 0, &dialog.own_item));
        item->data.sid = "probe_item";
        cl_dialog_command_list list;
        // A single command line named after `name`. Every parameter is attached to it, each as
        // text paired with 1.
        list.lines.push_back(std::make_unique<cl_dialog_command_line>(ruby_value_to_chars(name)));
        for (long i = 0; i < RARRAY_LEN(parameters); ++i)
            list.lines.back()->parameters.push_back(
                std::make_unique<cl_dcl_parameter>(cl_dcl_parameter{ruby_value_to_chars(rb_ary_entry(parameters, i)), 1}));
        return INT2NUM(list.run_commands(&dialog, item));
    });
}

VALUE live_count(VALUE) { return INT2NUM(live_objects); }

// Each conversion runs inside its own guard, so a value that fails to convert goes through the
// same boundary as the failures above.
VALUE to_chars(VALUE, VALUE v) { return SEXT_GUARDED("probe::to_chars", [&] { return cl_ruby::CString_to_value(ruby_value_to_chars(v)); }); }
VALUE to_int(VALUE, VALUE v) { return SEXT_GUARDED("probe::to_int", [&] { return INT2NUM(cl_ruby::value_to_int(v)); }); }
VALUE to_double(VALUE, VALUE v) { return SEXT_GUARDED("probe::to_double", [&] { return DBL2NUM(ruby_value_to_double(v)); }); }
VALUE to_bool(VALUE, VALUE v) { return SEXT_GUARDED("probe::to_bool", [&] { return bool_to_ruby_value(ruby_value_to_bool(v)); }); }
VALUE to_colorref(VALUE, VALUE v) { return SEXT_GUARDED("probe::to_colorref", [&] { return UINT2NUM(ruby_value_to_COLORREF(v)); }); }
VALUE run_command(VALUE, VALUE v) { return SEXT_GUARDED("probe::run_command", [&] { return run_ruby_command(ruby_value_to_chars(v)); }); }
// Writes through the ruby_command_prefix reference, so the prefix stays set for later calls in the
// process.
VALUE set_prefix(VALUE, VALUE v) { return SEXT_GUARDED("probe::set_prefix", [&] { ruby_command_prefix() = ruby_value_to_chars(v); return Qnil; }); }

}  // namespace

// Ruby calls Init_guard_probe when the extension is required. Default visibility keeps the symbol
// exported even when the rest is hidden. Each arity given below counts the arguments after the
// receiver, matching the C function's parameters beyond its first VALUE.
extern "C" __attribute__((visibility("default"))) void Init_guard_probe() {
    VALUE probe = rb_define_module("GuardProbe");
    rb_define_module_function(probe, "throw_cpp", RUBY_METHOD_FUNC(throw_cpp), 0);
    rb_define_module_function(probe, "raise_fatal", RUBY_METHOD_FUNC(raise_fatal), 0);
    rb_define_module_function(probe, "ruby_error_in_protect", RUBY_METHOD_FUNC(ruby_error_in_protect), 1);
    rb_define_module_function(probe, "start", RUBY_METHOD_FUNC(start), 0);
    rb_define_module_function(probe, "run_dialog_command", RUBY_METHOD_FUNC(run_dialog_command), 2);
    rb_define_module_function(probe, "live_count", RUBY_METHOD_FUNC(live_count), 0);
    rb_define_module_function(probe, "to_chars", RUBY_METHOD_FUNC(to_chars), 1);
    rb_define_module_function(probe, "to_int", RUBY_METHOD_FUNC(to_int), 1);
    rb_define_module_function(probe, "to_double", RUBY_METHOD_FUNC(to_double), 1);
    rb_define_module_function(probe, "to_bool", RUBY_METHOD_FUNC(to_bool), 1);
    rb_define_module_function(probe, "to_colorref", RUBY_METHOD_FUNC(to_colorref), 1);
    rb_define_module_function(probe, "run_command", RUBY_METHOD_FUNC(run_command), 1);
    rb_define_module_function(probe, "set_prefix", RUBY_METHOD_FUNC(set_prefix), 1);
}

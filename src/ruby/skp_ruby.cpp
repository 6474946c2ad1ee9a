/*
 * Converts Ruby values to and from the library's strings, 32-bit integers, doubles, booleans and
 * colours, calls Ruby methods, evaluates Ruby text, and carries a caught failure back into Ruby as
 * an exception. Each Ruby call here that may raise goes through protect, so a Ruby exception
 * arrives as ruby_jump. Helpers that must not fail catch it and clear Ruby's error info; the
 * others let it travel on to guarded. Integer objects pass Ruby's own 32-bit range checks.
 * sketchup_ruby_classes is filled by init_ruby_class_handles and read by the colour conversion and
 * get_active_model, and finish_handler is the last step of every guarded call.
 */
#include "ruby/skp_ruby.h"

#include <cmath>
#include <cstring>

#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"

// Filled by init_ruby_class_handles. Until then every handle is nil and every ID 0, and a class
// not found at load stays nil.
cl_sketchup_ruby_classes sketchup_ruby_classes;

namespace {

ID intern(const char* name) { return rb_intern(name); }

// Copies exactly RSTRING_LEN bytes, so embedded NUL bytes survive and no encoding conversion
// happens.
std::string string_bytes(VALUE string) {
    return std::string(RSTRING_PTR(string), static_cast<size_t>(RSTRING_LEN(string)));
}

// A Ruby exception from the call leaves as ruby_jump instead of longjmping through the caller's
// C++ frames.
VALUE call0(VALUE object, ID method) {
    return protect([&] { return rb_funcall(object, method, 0); });
}

// The host's "long" is 32 bits wide, so Ruby's own 32-bit range checks give its results:
// an Integer from -2**31 to 2**32 - 1 converts (the upper half wraps to negative ints), any
// other raises RangeError, a Fixnum of 64-bit Linux beyond 32 bits too.
uint32_t to_unsigned_32(VALUE value) {
    // The conversion that can raise runs inside protect. The result is boxed again and unboxed
    // outside, where NUM2UINT cannot fail because the value already fits. Example: 4294967295
    // gives 0xFFFFFFFF, which value_to_int then reads as -1.
    VALUE converted = protect([&] { return UINT2NUM(static_cast<unsigned>(rb_num2uint(value))); });
    return static_cast<uint32_t>(NUM2UINT(converted));
}

int32_t to_signed_32(VALUE value) {
    // Used for values that are not Integers. A Float truncates through rb_num2int (2.9 gives 2),
    // and an out-of-range value raises inside protect.
    VALUE converted = protect([&] { return INT2NUM(static_cast<int>(rb_num2int(value))); });
    return static_cast<int32_t>(NUM2INT(converted));
}

}  // namespace

// ---- conversions from Ruby

std::string ruby_value_to_chars(VALUE value) {
    // The order of checks matters: nil gives an empty string before to_s could answer. An Integer
    // goes through the 32-bit conversion, so 4294967295 prints as -1 and 2**40 raises RangeError.
    if (NIL_P(value)) return {};
    if (RB_TYPE_P(value, T_STRING)) return string_bytes(value);
    if (value == Qfalse) return "false";
    if (value == Qtrue) return "true";
    if (RB_FLOAT_TYPE_P(value)) return double_to_text(RFLOAT_VALUE(value));
    if (RB_INTEGER_TYPE_P(value)) return std::to_string(static_cast<int32_t>(to_unsigned_32(value)));
    // Any other object answers its to_s. run_func0 gives nil when to_s is missing, and that, like
    // any answer that is not a String, ends as an empty string.
    VALUE text = cl_ruby::run_func0(value, "to_s");
    return RB_TYPE_P(text, T_STRING) ? string_bytes(text) : std::string();
}

std::string cl_ruby::value_to_CString(VALUE value) { return ruby_value_to_chars(value); }

std::string cl_ruby::value_to_file_name(VALUE value) {
    std::string name = ruby_value_to_chars(value);
    // The message is built before protect, so only a reference enters the protected lambda.
    // rb_exc_raise never returns, so the ruby_jump it becomes ends this function.
    if (holds_nul_byte(name)) {
        const std::string message = "File name holds a NUL byte: " + name_for_message(name);
        protect([&] {
            rb_exc_raise(rb_exc_new(rb_eArgError, message.data(), static_cast<long>(message.size())));
            return Qnil;
        });
    }
    return name;
}

int32_t cl_ruby::value_to_int(VALUE value) {
    // nil and false give 0 and true gives 1. A String is parsed by atoi32 rather than by Ruby.
    if (NIL_P(value) || value == Qfalse) return 0;
    if (value == Qtrue) return 1;
    if (RB_TYPE_P(value, T_STRING)) return atoi32(string_bytes(value));
    // A Bignum is only traced here and then converted like any Integer, so one beyond the 32-bit
    // range still raises RangeError.
    if (RB_TYPE_P(value, T_BIGNUM)) {
        rb_p_trace("parm", value, __FILE__, __LINE__);
        BWS_TRACE("cl_ruby::value_to_int", TRACE_KIND_REPORT)("Trying to convet BIGNUM to int: %#x",
                                                               static_cast<unsigned long long>(value));
    }
    if (RB_INTEGER_TYPE_P(value)) return static_cast<int32_t>(to_unsigned_32(value));
    return to_signed_32(value);
}

double ruby_value_to_double(VALUE value) {
    if (NIL_P(value)) return 0.0;
    // Strings go through atof_c. Anything else goes through rb_Float inside protect, so 3 gives
    // 3.0 and an object without a Float conversion raises.
    if (RB_TYPE_P(value, T_STRING)) return atof_c(string_bytes(value));
    VALUE converted = protect([&] { return rb_Float(value); });
    return RFLOAT_VALUE(converted);
}

bool ruby_value_to_bool(VALUE value) {
    if (value == Qfalse || NIL_P(value)) return false;
    if (value == Qtrue) return true;
    // Other values are true when value_to_int gives non-zero. For example, 0.5 truncates to 0 and
    // is false, "0" is false, and 2 is true.
    return cl_ruby::value_to_int(value) != 0;
}

COLORREF ruby_value_to_COLORREF(VALUE value) {
    if (NIL_P(value)) return 0;
    VALUE color_class = sketchup_ruby_classes.color;
    // The Color check is skipped when the class was not found at load. A Color gives its to_i,
    // read through the unsigned 32-bit conversion.
    if (!NIL_P(color_class) && RTEST(protect([&] { return rb_obj_is_kind_of(value, color_class); })))
        return static_cast<COLORREF>(to_unsigned_32(call0(value, intern("to_i"))));
    // Strings go to color_text_to_COLORREF. Any other value goes through the unsigned 32-bit
    // conversion, which raises when out of range.
    if (RB_TYPE_P(value, T_STRING)) return color_text_to_COLORREF(string_bytes(value));
    return static_cast<COLORREF>(to_unsigned_32(value));
}

// ---- conversions to Ruby

VALUE bool_to_ruby_value(bool value) { return value ? Qtrue : Qfalse; }

// Built from the C string, so text is cut at its first NUL byte, and the bytes are tagged UTF-8
// without a check.
VALUE cl_ruby::CString_to_value(const std::string& text) { return rb_utf8_str_new_cstr(text.c_str()); }

VALUE int_to_ruby_value(int32_t value) { return INT2NUM(value); }

VALUE double_to_ruby_value(double value) { return DBL2NUM(value); }

// ---- calling Ruby

std::string ruby_class_name(VALUE value) { return ruby_value_to_chars(call0(rb_obj_class(value), intern("to_s"))); }

std::string describe_ruby_value(VALUE value) {
    return format_text("'%s' (%s %#x %d)", cl_ruby::value_to_CString(value), ruby_class_name(value),
                       static_cast<unsigned long long>(value), static_cast<long long>(value));
}

void cl_ruby::rb_p_trace(const char* label, VALUE value, const char* source_file, int line) {
    // Checked first, so no Ruby call happens when tracing is off.
    if (!tracing_enabled) return;
    cl_trace(source_file, line, "cl_ruby::rb_p_trace")("RB_P: %s: %s", label, describe_ruby_value(value));
}

VALUE cl_ruby::find_class(const char* path) {
    VALUE found = Qnil;
    try {
        // rb_path2class raises when a segment of the path is missing. The exception is dropped by
        // clearing errinfo, and found stays nil.
        found = protect([&] { return rb_path2class(path); });
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
        BWS_TRACE("ruby_rescue_func", TRACE_KIND_REPORT)("RUBY ERROR: %s", path);
    }
    if (NIL_P(found)) BWS_TRACE("cl_ruby::find_class", TRACE_KIND_ERROR)("class_name not found: %s", path);
    return found;
}

VALUE cl_ruby::run_func0(VALUE object, const char* method_name) {
    // A nil receiver, such as a class handle not found at load, gives nil without calling Ruby.
    if (NIL_P(object)) return Qnil;
    ID method = intern(method_name);
    if (!rb_respond_to(object, method)) {
        BWS_TRACE("cl_ruby::run_func0", TRACE_KIND_ERROR)("Cannot run function - not defined: '%s' for %s", method_name,
                                                          ruby_class_name(object));
        return Qnil;
    }
    try {
        return call0(object, method);
    } catch (const ruby_jump&) {
        throw;
    } catch (...) {
        BWS_TRACE("cl_ruby::run_func0", TRACE_KIND_ERROR)("Cannot run function - unknown error: '%s' for %s",
                                                          method_name, ruby_class_name(object));
        return Qnil;
    }
}

void cl_ruby::puts(const std::string& text) {
    // Interned once, on the first call.
    static ID puts_id = intern("puts");
    try {
        VALUE line = CString_to_value(text);
        // A Ruby exception from puts still leaves as ruby_jump. Only other failures are traced and
        // swallowed.
        protect([&] { return rb_funcall(rb_mKernel, puts_id, 1, line); });
    } catch (const ruby_jump&) {
        throw;
    } catch (...) {
        BWS_TRACE("cl_ruby::puts", TRACE_KIND_DEBUG_ERROR)("Cannot run function puts - unknown error: '%s'", text);
    }
}

std::string get_ruby_caller() {
    VALUE stack = protect([] { return rb_funcall(rb_mKernel, rb_intern("caller"), 0); });
    // The backtrace Array becomes one text through its to_s.
    return cl_ruby::value_to_CString(stack);
}

VALUE get_active_model() { return cl_ruby::run_func0(sketchup_ruby_classes.sketchup, "active_model"); }

std::string get_active_model_path() {
    // A model without a path gives an empty string, as does a missing model, since run_func0 on
    // nil answers nil.
    VALUE path = cl_ruby::run_func0(get_active_model(), "path");
    return NIL_P(path) ? std::string() : cl_ruby::value_to_CString(path);
}

// Must run before colour conversion or get_active_model uses the handles. Each failed lookup
// leaves nil and a trace.
void init_ruby_class_handles() {
    cl_sketchup_ruby_classes& c = sketchup_ruby_classes;
    c.sketchup = cl_ruby::find_class("Sketchup");
    c.new_id = intern("new");
    c.point3d = cl_ruby::find_class("Geom::Point3d");
    c.vector3d = cl_ruby::find_class("Geom::Vector3d");
    c.face = cl_ruby::find_class("Sketchup::Face");
    c.edge = cl_ruby::find_class("Sketchup::Edge");
    c.color = cl_ruby::find_class("Sketchup::Color");
    c.to_s_id = intern("to_s");
    // Registering the slots keeps the garbage collector marking the stored class objects.
    for (VALUE* slot : {&c.sketchup, &c.point3d, &c.vector3d, &c.face, &c.edge, &c.color})
        rb_gc_register_address(slot);
}

// ---- evaluating Ruby text

std::string& ruby_command_prefix() {
    // One prefix for the process, created on first use and changed only through the returned
    // reference.
    static std::string prefix;
    return prefix;
}

namespace {

// Ruby's own account of an exception: class, message and the first line of its backtrace.
std::string describe_ruby_exception(VALUE exception) {
    try {
        // message and backtrace are Ruby calls that may raise themselves. Such a failure clears
        // errinfo and returns the fixed text instead.
        std::string text = ruby_class_name(exception) + ": " + ruby_value_to_chars(call0(exception, intern("message")));
        VALUE backtrace = call0(exception, intern("backtrace"));
        if (RB_TYPE_P(backtrace, T_ARRAY) && RARRAY_LEN(backtrace) > 0)
            text += " at " + ruby_value_to_chars(rb_ary_entry(backtrace, 0));
        return text;
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
        return "an exception that cannot describe itself";
    }
}

}  // namespace

bool EvaluateRubyExpression(const std::string& text, VALUE& result, std::string* error) {
    result = Qnil;
    // A UTF-8 copy: the caller's text may change while Ruby runs, and literals in the
    // evaluated text keep the encoding of the plug-in's own sources.
    VALUE code = rb_utf8_str_new(text.data(), static_cast<long>(text.size()));
    // Held for the whole evaluation and released on either return.
    profile_writes_through written;
    int state = 0;
    // rb_protect is called directly: the lambda captures nothing, so it converts to a plain
    // function pointer, and code reaches it as the data argument.
    VALUE value = rb_protect(
        [](VALUE source) -> VALUE {
            VALUE binding = rb_const_get(rb_cObject, rb_intern("TOPLEVEL_BINDING"));
            return rb_funcall(rb_mKernel, rb_intern("eval"), 2, source, binding);
        },
        code, &state);
    if (state) {
        // errinfo is cleared so the handled exception does not surface in a later Ruby call. A
        // throw or break sets state with errinfo nil, hence the fallback text.
        VALUE exception = rb_errinfo();
        rb_set_errinfo(Qnil);
        if (error) *error = NIL_P(exception) ? "a non-local exit" : describe_ruby_exception(exception);
        return false;
    }
    result = value;
    return true;
}

std::string ruby_string_literal(const std::string& text) {
    std::string literal = "\"";
    // Bytes 0x80 and above pass unchanged, so UTF-8 keeps its characters. # is escaped so #{}
    // cannot interpolate. Example: a"#{x} becomes "a\"\#{x}".
    for (unsigned char c : text) {
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '#': literal += "\\#"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            // Other control bytes and DEL become two-digit hex escapes; byte 1 becomes \x01.
            if (c < 0x20 || c == 0x7F) literal += format_text("\\x%02X", static_cast<unsigned>(c));
            else literal += static_cast<char>(c);
        }
    }
    return literal + "\"";
}

VALUE run_rb_command2(const std::string& command) {
    const std::string& prefix = ruby_command_prefix();
    std::string text = prefix + command;
    // The command reaches rb_eval as exactly the text it is: quoted as a Ruby literal, so
    // quotes, backslashes and #{} in it cannot change what runs. Only a command that is
    // itself an rb_eval call goes direct; "rb_eval" inside an argument changes nothing.
    if (!command.starts_with("rb_eval")) text = prefix + "rb_eval(" + ruby_string_literal(text) + ")";
    VALUE result = Qnil;
    std::string error;
    // A failure is traced and answered as nil, so a caller cannot tell a failed command from one
    // whose value is nil.
    if (!EvaluateRubyExpression(text, result, &error)) {
        BWS_TRACE("run_rb_command2", TRACE_KIND_DEBUG_ERROR)("Could not run ruby command: %s\n    %s", text, error);
        return Qnil;
    }
    return result;
}

VALUE run_ruby_command(const std::string& command) { return run_rb_command2(std::string(command)); }

VALUE run_ruby_command_traced(const std::string& command, const char* source_file, int line,
                              const char* function_name) {
    // Traced before running, so the command shows even when it then fails.
    cl_trace(source_file, line, function_name, TRACE_KIND_TRACE, TRACE_NEVER_TO_RUBY)("RUN_RB_COMMAND(\"%s\")", command);
    return run_rb_command2(command);
}

// ---- the error road into Ruby

namespace {

void report_dll_catch(const char* trace_name, const char* source_file, int line) {
    std::string location = format_text("%s: (%d):: (%s)", source_file, line, trace_name);
    std::string caller;
    try {
        // Looking up the caller may raise. Its exception is cleared and caller stays empty, so the
        // report still goes out.
        caller = get_ruby_caller();
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
    }
    BWS_TRACE("do_dll_catch", TRACE_KIND_ERROR)("Unknown error during DLL CALL: %s called by: %s", location, caller);
}

}  // namespace

void do_dll_catch(const char* trace_name, const char* source_file, int line) {
    try {
        report_dll_catch(trace_name, source_file, line);
    } catch (...) {
        // The report failed; the Ruby exception below still tells the plug-in.
    }
    // rb_raise longjmps, so it runs only after the report's C++ objects are gone.
    rb_raise(rb_eException, "Unknown error during Brightwold DLL CALL");
}

VALUE finish_handler(const handler_outcome& outcome, const char* trace_name, const char* file, int line) {
    // Checked in this order: a Ruby exception resumes unchanged through rb_jump_tag, then a
    // library request raises Exception with its message, then the catch-all. Each of these leaves
    // through Ruby, so result is returned only when none is set.
    if (outcome.jump_state) rb_jump_tag(outcome.jump_state);
    if (!NIL_P(outcome.raise_message)) rb_exc_raise(rb_exc_new_str(rb_eException, outcome.raise_message));
    if (outcome.failed) do_dll_catch(trace_name, file, line);
    return outcome.result;
}

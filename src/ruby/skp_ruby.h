// Conversions between Ruby values and the library's types, calls into Ruby, evaluation of
// Ruby text with the command prefix, and the catch-all of the Ruby methods.
#pragma once

#include <ruby.h>

#include <cstdint>
#include <string>

#include "foundation/settings/bws_numbers.h"

namespace cl_ruby {

std::string value_to_CString(VALUE value);
// A file, folder or address from Ruby. One holding a NUL byte raises ArgumentError: every
// system call would see it cut at that byte, so another file than the one named.
std::string value_to_file_name(VALUE value);
int32_t value_to_int(VALUE value);
VALUE CString_to_value(const std::string& text);
VALUE find_class(const char* path);
VALUE run_func0(VALUE object, const char* method_name);
void puts(const std::string& text);
void rb_p_trace(const char* label, VALUE value, const char* source_file, int line);

}  // namespace cl_ruby

std::string ruby_value_to_chars(VALUE value);
double ruby_value_to_double(VALUE value);
bool ruby_value_to_bool(VALUE value);
COLORREF ruby_value_to_COLORREF(VALUE value);
VALUE bool_to_ruby_value(bool value);
VALUE int_to_ruby_value(int32_t value);
VALUE double_to_ruby_value(double value);

std::string ruby_class_name(VALUE value);
std::string describe_ruby_value(VALUE value);
std::string get_ruby_caller();
VALUE get_active_model();
std::string get_active_model_path();

// The host's Ruby classes, looked up once at load; a missing one is nil.
struct cl_sketchup_ruby_classes {
    VALUE sketchup = Qnil;
    ID new_id = 0;
    VALUE point3d = Qnil;
    VALUE vector3d = Qnil;
    VALUE face = Qnil;
    VALUE edge = Qnil;
    VALUE color = Qnil;
    ID to_s_id = 0;
};
extern cl_sketchup_ruby_classes sketchup_ruby_classes;
void init_ruby_class_handles();

// The Ruby command prefix that dll_call_init sets.
std::string& ruby_command_prefix();

// False when the text raised; error then holds Ruby's class, message and raising place.
bool EvaluateRubyExpression(const std::string& text, VALUE& result, std::string* error = nullptr);
VALUE run_rb_command2(const std::string& command);
VALUE run_ruby_command(const std::string& command);
VALUE run_ruby_command_traced(const std::string& command, const char* source_file, int line,
                              const char* function_name);
// A double-quoted Ruby literal that evaluates to exactly text.
std::string ruby_string_literal(const std::string& text);

// Reports an exception caught in a Ruby method and raises Exception into Ruby.
[[noreturn]] void do_dll_catch(const char* trace_name, const char* source_file, int line);

// The Ruby side of the dialog commands: "rb_" commands and the plug-in's file chooser call
// the plug-in's Ruby methods with every text as a quoted literal.
#include "ruby/command_bridge.h"

#include <cctype>

#include "dialogs/dlg_command_hooks.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/skp_ruby.h"

namespace {

// A name passes only if it is non-empty, does not start with a digit, and holds only letters,
// digits and underscores, with '?' or '!' allowed as its last character alone; "save!" passes,
// while "1go" and "a.b" fail.
bool is_ruby_method_name(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool last_mark = i + 1 == name.size() && (c == '?' || c == '!');
        if (!std::isalnum(c) && c != '_' && !last_mark) return false;
    }
    return true;
}

std::string argument_text(const ruby_call_argument& argument) {
    if (const std::string* text = std::get_if<std::string>(&argument)) return ruby_string_literal(*text);
    return std::get<bool>(argument) ? "true" : "false";
}

std::optional<std::string> call_plugin_method(const std::string& method, const std::vector<ruby_call_argument>& arguments) {
    if (!is_ruby_method_name(method)) {
        BWS_TRACE("cl_dialog_command::dc_run_rb_auto", TRACE_KIND_ERROR)("Not a Ruby method name: %s", method);
        return std::nullopt;
    }
    std::string text = method;
    if (arguments.empty()) {
        BWS_TRACE("cl_dialog_command::dc_run_rb_auto", TRACE_KIND_REPORT)("dc_run_rb_AUTO: %s", method);
    } else {
        text += "(";
        // Arguments are joined with ", " inside parentheses: texts go through ruby_string_literal,
        // and bools become true or false. A method run with a text and false becomes
        // run(<literal>, false); with no arguments, the bare name is sent.
        for (size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + argument_text(arguments[i]);
        text += ")";
    }
    const VALUE result = run_ruby_command(text);
    if (NIL_P(result)) return std::nullopt;
    try {
        VALUE as_text = protect([&] { return rb_obj_as_string(result); });
        return cl_ruby::value_to_CString(as_text);
    } catch (const ruby_jump&) {
        rb_set_errinfo(Qnil);
        return std::nullopt;
    }
}

}  // namespace

void install_command_hooks() { command_hooks().call_ruby = call_plugin_method; }

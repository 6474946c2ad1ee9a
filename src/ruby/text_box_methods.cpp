// The Ruby method that shows a longer text in the text viewer.
#include <string>

#include "dialogs/bws_text_box.h"
#include "ruby/lumivane_app.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Every line feed gets its carriage return; a line end that already had one keeps one.
std::string with_crlf_line_ends(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    for (size_t at; (at = out.find("\r\r\n")) != std::string::npos;) out.erase(at, 1);
    return out;
}

}  // namespace

VALUE SEXT_calls::dll_call_show_text_box(VALUE, VALUE text, VALUE title) {
    return SEXT_GUARDED("SEXT_calls::dll_call_show_text_box", [&] {
        cl_text_box viewer(theApp().get_sketchup_window(), with_crlf_line_ends(cl_ruby::value_to_CString(text)),
                           cl_ruby::value_to_CString(title));
        return Qnil;
    });
}

// The translation table for the plug-in.
#include "foundation/files/bws_language.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

VALUE SEXT_calls::dll_call_load_language_handler(VALUE, VALUE file) {
    return SEXT_GUARDED("SEXT_calls::dll_call_load_language_handler", [&] {
        // Every call from Ruby passes true as the second argument; load_language_file's success
        // comes back as true or false.
        return bool_to_ruby_value(language_handler().load_language_file(cl_ruby::value_to_file_name(file), true));
    });
}

VALUE SEXT_calls::dll_call_save_language_handler_strings(VALUE, VALUE file) {
    return SEXT_GUARDED("SEXT_calls::dll_call_save_language_handler_strings", [&] {
        // Saves through the handler language_handler() returns, the same accessor the load uses.
        return bool_to_ruby_value(language_handler().save_language_file(cl_ruby::value_to_file_name(file)));
    });
}

VALUE SEXT_calls::dll_call_translate(VALUE, VALUE text) {
    // The text is translated and returned as a new Ruby string.
    return SEXT_GUARDED("SEXT_calls::dll_call_translate",
                        [&] { return cl_ruby::CString_to_value(translate(cl_ruby::value_to_CString(text))); });
}

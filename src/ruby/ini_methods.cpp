// Bare-named ini files for the plug-in; the files lie in the company folder.
#include "foundation/settings/bws_profile.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

VALUE SEXT_calls::dll_call_getini(VALUE, VALUE section, VALUE key, VALUE default_text, VALUE file) {
    return SEXT_GUARDED("SEXT_calls::dll_call_getini", [&] {
        // The returned Ruby string is what get_legacy_profile_string answers, with default_text
        // handed over as its fallback.
        return cl_ruby::CString_to_value(get_legacy_profile_string(
            cl_ruby::value_to_CString(section), cl_ruby::value_to_CString(key), cl_ruby::value_to_CString(default_text),
            cl_ruby::value_to_file_name(file)));
    });
}

VALUE SEXT_calls::dll_call_putini(VALUE, VALUE section, VALUE key, VALUE value, VALUE file) {
    return SEXT_GUARDED("SEXT_calls::dll_call_putini", [&] {
        write_legacy_profile_string(cl_ruby::value_to_CString(section), cl_ruby::value_to_CString(key),
                                    cl_ruby::value_to_CString(value), cl_ruby::value_to_file_name(file));
        // Writing answers nil whatever happens, so Ruby cannot tell from the result whether the
        // write took place.
        return Qnil;
    });
}

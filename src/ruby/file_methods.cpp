// Files and CSV for the plug-in.
#include "foundation/files/bws_files.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

// Each flag is tested against Ruby false only: nil asks and retries, and nil is not quiet.
VALUE SEXT_calls::dll_call_check_file_for_write(VALUE, VALUE file, VALUE ask, VALUE retry, VALUE report) {
    return SEXT_GUARDED("SEXT_calls::dll_call_check_file_for_write", [&] {
        return bool_to_ruby_value(check_file_for_write(cl_ruby::value_to_file_name(file), "ruby file", ask != Qfalse,
                                                       retry != Qfalse, report == Qfalse));
    });
}

VALUE SEXT_calls::dll_call_from_csv(VALUE, VALUE text, VALUE delimiter) {
    return SEXT_GUARDED("SEXT_calls::dll_call_from_csv", [&] {
        std::string line = cl_ruby::value_to_CString(text);
        std::string delimiters = cl_ruby::value_to_CString(delimiter);
        return cl_ruby::CString_to_value(cl_input_file::read_field_csv(line, delimiters.empty() ? ',' : delimiters[0]));
    });
}

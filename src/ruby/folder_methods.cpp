// The folders of the library, the user and the application, for the plug-in.
#include "foundation/files/bws_folders.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Runs the folder function inside guarded, with the trace name and this file and line, and hands
// its text to Ruby as a string. The template takes the folder function by value, so any function
// or callable fits.
template <class Folder>
VALUE folder_answer(const char* trace_name, Folder folder) {
    return guarded(trace_name, __FILE__, __LINE__, [&] { return cl_ruby::CString_to_value(folder()); });
}

}  // namespace

// A method without arguments that answers one folder.
#define FOLDER_METHOD(method, folder) \
    VALUE SEXT_calls::method(VALUE) { return folder_answer("SEXT_calls::" #method, folder); }

// Each line below defines one method. For example, dll_call_get_exe_folder answers the text of
// get_module_folder under the trace name "SEXT_calls::dll_call_get_exe_folder".
FOLDER_METHOD(dll_call_get_exe_folder, get_module_folder)
FOLDER_METHOD(dll_call_get_user_folder, get_user_folder)
FOLDER_METHOD(dll_call_get_my_documents_folder, get_my_documents_folder)
FOLDER_METHOD(dll_call_get_project_folder, get_project_folder)
FOLDER_METHOD(dll_call_get_user_app_data_folder, get_user_app_data_folder)
FOLDER_METHOD(dll_call_get_bws_app_data_folder, get_bws_app_data_folder)
FOLDER_METHOD(dll_call_get_install_folder, get_install_folder)
FOLDER_METHOD(dll_call_get_bws_user_folder, get_bws_user_folder)
FOLDER_METHOD(dll_call_get_program_files, get_program_files)

VALUE SEXT_calls::dll_call_get_report_folder(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_report_folder", [] {
        std::string folder = get_report_folder();
        // Unlike the folders the macro answers, an empty report folder comes back as nil, not as
        // an empty string.
        return folder.empty() ? Qnil : cl_ruby::CString_to_value(folder);
    });
}

VALUE SEXT_calls::dll_call_get_module_version(VALUE, VALUE module_file) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_module_version", [&] {
        return cl_ruby::CString_to_value(get_application_version(cl_ruby::value_to_file_name(module_file), true));
    });
}

VALUE SEXT_calls::dll_call_get_install_target_dir(VALUE, VALUE company, VALUE product) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_install_target_dir", [&] {
        // Company and product both go through the file-name conversion before the target folder is
        // built from them.
        return cl_ruby::CString_to_value(
            get_install_target_dir(cl_ruby::value_to_file_name(company), cl_ruby::value_to_file_name(product)));
    });
}

// The folders of the library, the user and the application, and the small file-system
// operations the library uses. Paths use "/"; names given with "\" are accepted.
//
// On Linux: the application-data folder is sys::app_data_root() ($XDG_CONFIG_HOME),
// Documents sys::documents_root() ($XDG_DOCUMENTS_DIR), program files
// sys::program_files_root() ($LUMIVANE_PROGRAM_FILES, else /opt), the temporary folder the
// private sys::private_temp_root(); the library's own folder comes from dladdr.
#pragma once

#include <string>
#include <string_view>

// Folders. "Created" ones are made with their missing parents when missing.
std::string get_app_data_folder();        // created
std::string get_module_folder();          // the folder of this library's file, no final "/"
std::string get_module_file_name();       // the full name of this library's file
std::string get_bws_app_data_folder();    // <app data>/BWS, one level created
std::string get_my_documents_folder();    // created; else app data, else the temporary folder
std::string get_user_folder();            // <Documents>/<application name>, created
std::string get_user_app_data_folder();   // <app data>/<application name>, created
std::string get_bws_user_folder();        // <Documents>/BWS, created
std::string get_temporary_directory();    // private to the user, always ending with "/"
std::string get_program_files();
// The first answer of the run is kept, whatever company and product later calls name.
std::string get_install_target_dir(const std::string& company, const std::string& product);
std::string get_install_folder();
// The string variable scomm_project_folder, else the user's application-data folder; one
// level is made when missing.
std::string get_project_folder();
// <project folder>/Reports when icomm_save_reports_to is 1, else Documents; empty when the
// folder cannot be made.
std::string get_report_folder();
// The folder that holds "appl": the override, the cached answer, or a search from the
// library's own folder; the library's folder when none holds "appl".
std::string get_application_folder();

// The folder that dll_call_set_application_folder names; used when it holds "appl".
std::string& application_folder_override();

// A bare name below the application folder (with the application code below "appl/<code>",
// then the sub-folder). A name with ":" or beginning with a separator stays as it is.
std::string resolve_application_file_name(const std::string& sub_folder, const std::string& application_code,
                                          const std::string& name);
// A name from outside holding a NUL byte: every system call would see it cut there.
bool holds_nul_byte(std::string_view name);

// Why a name cannot be used below its folder: it holds a NUL byte, or it leaves the folder
// (a ".." component, or, unless a full path may be given, an absolute name or a drive).
enum class name_fault { none, nul_byte, leaves_folder };
name_fault name_below_folder_fault(std::string_view name, bool full_path_allowed);
// "holds a NUL byte", "leaves the application folder" (or the document folder, for names
// below it); empty for none.
enum class name_base { application, documents };
const char* describe_name_fault(name_fault fault, name_base base = name_base::application);

// resolve_application_file_name for a name that must stay below its folder of the
// application folder; the application code counts as one folder name of that name.
struct resolved_file_name {
    std::string path;
    name_fault fault = name_fault::none;
};
resolved_file_name resolve_name_below_application_folder(const std::string& sub_folder,
                                                         const std::string& application_code,
                                                         const std::string& name, bool full_path_allowed);

// A file in a folder below the user's document folder (an empty folder is that folder
// itself). Neither part may climb out with ".."; a leading separator stays below it.
resolved_file_name resolve_name_below_user_folder(const std::string& folder, const std::string& name);

// A path below the application folder that does not exist as written is looked up again
// with every component below that folder matched without regard to case, so an
// application folder made on Windows works unchanged. Any other path stays as it is.
std::string find_application_file(const std::string& path);

// Existence of a file or folder; unless quiet a missing one is reported with its label.
bool does_file_exist(const std::string& path, const std::string& label, bool quiet);
bool is_directory(const std::string& path);
int make_directory(const std::string& path);  // one level; 0 on success
bool make_folder(const std::string& path, const std::string& label);
bool create_directory_tree(const std::string& path);
// True also when the folder could not be made (a debug-only error is the only sign).
bool bws_make_sure_directory_exists(const std::string& path);

// The text after the last "." of the file-name part, without the dot; empty when none.
std::string get_file_extension(const std::string& path);
// "<name> <version>" (short) or "<name> Ver: <version> <date>" (long) of a shared object,
// whose version is the number after ".so." in its real file name.
std::string get_application_version(const std::string& module_file, bool short_form);

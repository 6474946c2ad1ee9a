// The folders of the user and of the library itself.
#include "foundation/files/bws_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/services/bws_helpers.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/env_folders.h"

namespace {

// Creates the folder with its missing parents and answers the name whether or not that succeeded.
std::string created(const std::string& folder) {
    create_directory_tree(folder);
    return folder;
}

bool ends_with_without_case(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    // Compares the last end.size() characters, ignoring case; a text shorter than end never
    // matches.
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string get_app_data_folder() { return created(sys::app_data_root()); }

std::string get_module_file_name() { return sys::module_file_name(); }

std::string get_module_folder() { return sys::module_folder(); }

std::string get_bws_app_data_folder() {
    std::string folder = get_app_data_folder() + "/BWS";
    // Only the BWS level is made here; its parent was created by get_app_data_folder.
    make_directory(folder);
    return folder;
}

std::string get_my_documents_folder() {
    std::string documents = created(sys::documents_root());
    if (is_directory(documents)) return documents;
    std::string app_data = get_app_data_folder();
    if (is_directory(app_data)) return app_data;
    std::string temporary = get_temporary_directory();
    // Drops the final "/" that get_temporary_directory always adds.
    temporary.pop_back();
    return temporary;
}

std::string get_user_folder() { return created(get_my_documents_folder() + "/" + current_application().application_name); }

std::string get_user_app_data_folder() {
    return created(get_app_data_folder() + "/" + current_application().application_name);
}

std::string get_bws_user_folder() { return created(get_my_documents_folder() + "/BWS"); }

std::string get_temporary_directory() {
    std::string folder = sys::private_temp_root();
    if (folder.empty()) {
        // The shared temporary folder is no place for our files when our own folder
        // there cannot be had: fall back to one inside the user's own folders.
        BWS_TRACE("get_temporary_directory", TRACE_KIND_ERROR)("Cannot create temporary folder: %s",
                                                               sys::private_temp_path());
        // The fallback lies inside the user's application-data folder, which is created first, and
        // it is made with mode 0700 so only the user can enter it.
        folder = created(sys::app_data_root()) + "/lumivane-tmp";
        ::mkdir(folder.c_str(), 0700);
    }
    return folder + "/";
}

std::string get_program_files() {
    std::string folder = sys::program_files_root();
    // A missing folder is only traced; the name is answered anyway.
    if (!does_file_exist(folder, "Program Files", true))
        BWS_TRACE("get_program_files", TRACE_KIND_ERROR)("Cannot find Program Files");
    return folder;
}

std::string get_install_target_dir(const std::string& company, const std::string& product) {
    // Computed on the first call only: the lambda captures that call's company and product, and
    // every later call answers the same text.
    static const std::string target = [&] {
        std::string registered = get_string_from_registry(
            "HKEY_LOCAL_MACHINE\\Software\\" + company + "\\" + product + "_location", "", false);
        // With no registered location, company C and product P give "<program files>/C/P".
        if (registered.empty()) return get_program_files() + "/" + company + "/" + product;
        normalize_path(registered);
        return registered;
    }();
    return target;
}

std::string get_install_folder() {
    std::string target = get_install_target_dir(current_application().vendor, current_application().application_name);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    // Without a file name for this library the install target is answered; otherwise the library's
    // own folder is used.
    if (get_module_file_name().empty()) return target;
    std::string folder = get_module_folder();
    for (const char* build_folder : {"/bin_Qor", "/bin_Pl3"})
        if (ends_with_without_case(folder, build_folder)) folder.resize(folder.size() - 8);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string get_project_folder() {
    std::string folder = global_variables().get_global_String("scomm_project_folder");
    normalize_path(folder);
    // An empty variable falls back to the application's application-data folder.
    if (folder.empty()) folder = get_user_app_data_folder();
    // Only one level is made, so a project folder whose parent is missing is not created.
    if (!does_file_exist(folder, "Project Folder", true)) make_directory(folder);
    return folder;
}

std::string get_report_folder() {
    std::string folder = global_variables().get_global_int("icomm_save_reports_to") == 1
                             ? get_project_folder() + "/Reports"
                             : get_my_documents_folder();
    // When make_folder cannot make the folder the answer is empty, which callers must treat as
    // having no report folder.
    return make_folder(folder, "Reports") ? folder : std::string();
}

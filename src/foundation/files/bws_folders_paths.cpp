// Existence, folder creation and file extensions.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"

namespace {

// The size check keeps a bare "/" intact; both separator kinds are dropped because stat is given
// the result.
std::string without_final_separator(std::string path) {
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string with_forward_slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

// label only names the path in the error trace, and quiet suppresses that trace.
bool does_file_exist(const std::string& path, const std::string& label, bool quiet) {
    struct stat st {};
    if (::stat(without_final_separator(path).c_str(), &st) == 0) return true;
    if (!quiet) BWS_TRACE("does_file_exist", TRACE_KIND_ERROR)("'%s' does not exist: %s", label, path);
    return false;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(without_final_separator(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Answers mkdir's 0 or -1; the 0777 mode is reduced by the process umask.
int make_directory(const std::string& path) { return ::mkdir(path.c_str(), 0777); }

// Success is judged by checking again rather than by mkdir's result, so a folder that appears for
// any reason counts.
bool make_folder(const std::string& path, const std::string& label) {
    if (is_directory(path)) return true;
    make_directory(path);
    if (is_directory(path)) return true;
    BWS_TRACE("make_folder", TRACE_KIND_ERROR)(
        "Cannot create %s folder: %s\n\nMake sure this path is valid, or\n\nContact Brightwold Support", label, path);
    return false;
}

// mkdir is tried first. Only on failure are the parents built recursively, and then mkdir is
// retried once. For "/a/b/c" with only "/a" existing, "c" fails, "/a/b" is made, then "c"
// succeeds.
bool create_directory_tree(const std::string& path) {
    std::string folder = with_forward_slashes(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (does_file_exist(folder, "Directory", true)) return true;
    bool made = make_directory(folder) == 0;
    size_t separator = folder.rfind('/');
    if (!made && separator != std::string::npos && separator > 0 && create_directory_tree(folder.substr(0, separator)))
        made = make_directory(folder) == 0;
    return made;
}

bool bws_make_sure_directory_exists(const std::string& path) {
    std::string folder = without_final_separator(with_forward_slashes(path));
    // Returns true even when the final mkdir leaves no folder; failure is only traced.
    if (does_file_exist(folder, "", true)) return true;
    size_t separator = folder.rfind('/');
    if (separator != std::string::npos && separator > 0) {
        std::string parent = folder.substr(0, separator);
        BWS_TRACE("bws_make_sure_directory_exists")("Making sub-folder: %s", parent);
        if (!bws_make_sure_directory_exists(parent)) {
            BWS_TRACE("bws_make_sure_directory_exists")("Returning False: %s", parent);
            return false;
        }
    }
    BWS_TRACE("bws_make_sure_directory_exists")("calling bws_mkdir: %s", folder);
    make_directory(folder);
    if (!does_file_exist(folder, "", true))
        BWS_TRACE("bws_make_sure_directory_exists", TRACE_KIND_DEBUG_ERROR)("Could not create folder: %s", folder);
    BWS_TRACE("bws_make_sure_directory_exists")("Directory created: %s", folder);
    return true;
}

// Examples: "dir/file.tar.gz" gives "gz", "name." gives "", ".profile" gives "profile", and a name
// without a dot gives "".
std::string get_file_extension(const std::string& path) {
    size_t separator = path.find_last_of('/');
    // The backslash and colon are consulted only when no "/" occurs at all.
    if (separator == std::string::npos) separator = path.find_last_of('\\');
    if (separator == std::string::npos) separator = path.find_last_of(':');
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

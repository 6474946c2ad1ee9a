/*
 * Answers folder names from environment variables with fixed fallbacks, and finds this library's
 * own file with dladdr. private_temp_root builds on private_temp_path and refuses a folder it
 * cannot show to be private.
 */
#include "platform/sys/env_folders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace sys {
namespace {

// A set but empty variable counts as unset; final slashes go but one character is kept, so
// "/home/u//" gives "/home/u" and "/" stays "/".
std::string env_or(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    if (value && *value) {
        std::string text(value);
        while (text.size() > 1 && text.back() == '/') text.pop_back();
        return text;
    }
    return fallback;
}

}  // namespace

std::string module_file_name() {
    // Computed once, on the first call; the address of this function makes dladdr name the object
    // it was loaded from.
    static const std::string name = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&module_file_name), &info) == 0 || !info.dli_fname) return std::string();
        char* real = realpath(info.dli_fname, nullptr);
        // When realpath fails, the unresolved name is kept.
        std::string path = real ? real : info.dli_fname;
        std::free(real);
        return path;
    }();
    return name;
}

std::string module_folder() {
    std::string file = module_file_name();
    size_t separator = file.rfind('/');
    if (separator == std::string::npos) return ".";
    // For "/lib.so" the separator is at 0, which gives "/" rather than an empty string.
    return separator == 0 ? "/" : file.substr(0, separator);
}

std::string home_folder() {
    const char* home = std::getenv("HOME");
    // Goes through env_or for its trimming of final separators.
    if (home && *home) return env_or("HOME", "/");
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string app_data_root() { return env_or("XDG_CONFIG_HOME", home_folder() + "/.config"); }

std::string cache_root() { return env_or("XDG_CACHE_HOME", home_folder() + "/.cache"); }

std::string documents_root() { return env_or("XDG_DOCUMENTS_DIR", home_folder() + "/Documents"); }

std::string program_files_root() { return env_or("LUMIVANE_PROGRAM_FILES", "/opt"); }

// With TMPDIR unset and uid 1000 this is "/tmp/lumivane-1000".
std::string private_temp_path() { return env_or("TMPDIR", "/tmp") + "/lumivane-" + std::to_string(getuid()); }

std::string private_temp_root() {
    std::string folder = private_temp_path();
    // An existing folder passes here and is checked below; the umask can only narrow mkdir's mode.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // lstat: a link planted in the shared folder must not redirect our files.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
}

}  // namespace sys

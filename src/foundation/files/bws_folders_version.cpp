// The version text of a shared object. Linux keeps no version resource in the file; a
// shared library carries its version in its real file name (libz.so.1.2.13).
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_format.h"
#include "foundation/trace/bws_trace.h"

namespace {

// Symbolic links are resolved, so "libz.so.1" yields the target name holding the full version.
// When realpath fails the path is used as given, and the buffer it allocates is freed.
std::string real_file_name(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string answer = real ? real : path;
    std::free(real);
    return answer;
}

// "1.2.13" after ".so." as four numbers "1.2.13.0"; empty when the name has none.
std::string version_from_name(const std::string& name) {
    size_t so = name.rfind(".so.");
    if (so == std::string::npos) return {};
    std::string digits = name.substr(so + 4);
    unsigned parts[4] = {0, 0, 0, 0};
    size_t count = 0, pos = 0;
    while (count < 4 && pos < digits.size() && std::isdigit(static_cast<unsigned char>(digits[pos]))) {
        unsigned value = 0;
        while (pos < digits.size() && std::isdigit(static_cast<unsigned char>(digits[pos])))
            value = value * 10 + static_cast<unsigned>(digits[pos++] - '0');
        // Each part keeps only 16 bits, so 70000 becomes 4464; at most four parts are read.
        parts[count++] = value & 0xFFFF;
        if (pos < digits.size() && digits[pos] == '.') ++pos;
    }
    if (count == 0) return {};
    return format_text("%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
}

// The modification date in local time as "yyyy/mm/dd", or empty when stat fails.
std::string date_text(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return format_text("%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

// Failures are answered as readable text, not as an empty string, so the caller can print the
// result directly.
std::string get_application_version(const std::string& module_file, bool short_form) {
    if (!does_file_exist(module_file, "", true))
        return "Cannot get version information - file not found: " + module_file;
    std::string file = real_file_name(module_file);
    // With no "/" the rfind result plus one wraps to 0, so the whole text is the name.
    std::string name = file.substr(file.rfind('/') + 1);
    std::string version = version_from_name(name);
    if (version.empty()) {
        BWS_TRACE("get_application_version")("No version number in the file name: %s", file);
        return "Cannot get version information for: " + module_file;
    }
    if (short_form) return format_text("%-12s %s", name, version);
    return format_text("%-20s Ver: %-12s %s", name, version, date_text(file));
}

/*
 * Turns profile names into ini files in the company folder below the application-data root, and
 * reads and writes their entries. Every name passes through company_file, which refuses
 * separators, "..", names the file system cannot hold and existing non-regular files by answering
 * an empty path. Readers treat an empty path as a missing entry and answer the default, and
 * writers then do nothing. A read looks first at the current thread's write batch, then at the
 * file. A write goes into the batch or straight to write_profile_entries. The "_or_registry"
 * getters read the "Profile" ini and fall back to a registry path built from the vendor name.
 */
#include "foundation/settings/bws_profile.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/settings/bws_profile_batch.h"
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/env_folders.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/regular_file.h"

namespace {

// Passed as the default so a missing entry can be told from one whose text is empty; an entry
// whose text is exactly this marker also reads as missing.
const char missing_marker[] = "XX9999";
const char profile_ini_name[] = "Profile";

// The user's roaming application-data folder; the company folder below it is made with
// its missing parents.
std::string user_app_data_folder() { return sys::app_data_root(); }

// ".." is refused anywhere in the name, so "a..b" fails too; the empty name passes here but is
// refused earlier in company_file.
bool is_safe_file_name(const std::string& name) {
    return name != "." && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Whether the folder's file system takes the name: its length and that of the whole path.
bool fits_file_system(const std::string& folder, const std::string& name) {
    // pathconf answers -1 when the limit is unknown or absent, and then the compile-time limits
    // below stand in.
    long longest_name = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    long longest_path = ::pathconf(folder.c_str(), _PC_PATH_MAX);
    if (longest_name <= 0) longest_name = NAME_MAX;
    if (longest_path <= 0) longest_path = PATH_MAX;
    // The full path must stay below PATH_MAX, which counts the terminating NUL: a folder of 40
    // characters and a name of 10 make 51.
    return name.size() <= static_cast<size_t>(longest_name) &&
           folder.size() + 1 + name.size() < static_cast<size_t>(longest_path);
}

// The file of a bare name in the company folder; empty (after an error) when refused.
std::string company_file(const std::string& name) {
    // An empty name is refused without a trace.
    if (name.empty()) return {};
    if (!is_safe_file_name(name)) {
        BWS_TRACE("company_file", TRACE_KIND_ERROR)("Ini file name refused - it must name a file in the company folder: %s",
                                                    name_for_message(name));
        return {};
    }
    std::string folder = profile_company_folder();
    // profile_company_folder has already traced why the folder is missing.
    if (folder.empty()) return {};
    if (!fits_file_system(folder, name)) {
        BWS_TRACE("company_file", TRACE_KIND_ERROR)("Ini file name refused - it is longer than the file system takes: %s",
                                                    name_for_message(name));
        return {};
    }
    std::string path = folder + "/" + name;
    // A FIFO, a device or a folder in the file's place is no ini file.
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        BWS_TRACE("company_file", TRACE_KIND_ERROR)("Ini file name refused - it is not a regular file (%s): %s",
                                                    sys::kind_of_file(st.st_mode), name_for_message(name));
        return {};
    }
    return path;
}

std::string trim_trailing_blanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string read_file_value(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& default_text) {
    // Only defaults are trimmed, of trailing spaces and tabs; a stored value is returned as read.
    // A default of "abc " gives "abc".
    if (path.empty()) return trim_trailing_blanks(default_text);
    // Checking the batch first lets a read inside a batch see values gathered but not yet on disk.
    auto value = gathered_profile_value(path, section, key);
    if (!value) value = sys::ini_document::load(path)->get(section, key);
    if (!value) return trim_trailing_blanks(default_text);
    return *value;
}

void write_file_value(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
    // Nothing is written for a refused or unresolved name, and no further trace is given.
    if (path.empty()) return;
    if (!sys::ini_entry_is_safe(section, key, value)) {
        BWS_TRACE("write_profile_value", TRACE_KIND_ERROR)(
            "Cannot write [%s] %s to %s - a line break or NUL byte, a \"]\" in the section or a \"=\" in the key would "
            "change or cut entries",
            section, key, path);
        return;
    }
    // gather_profile_write answers false outside a batch, and the single entry is then written at
    // once.
    if (!gather_profile_write(path, section, key, value)) write_profile_entries(path, {{section, key, value}});
}

std::string registry_fallback_path(const std::string& section, const std::string& key) {
    // For vendor V, section S and key K this gives "HKEY_CURRENT_USER\Software\V\Profile\S\K".
    return format_text("HKEY_CURRENT_USER\\Software\\%s\\%s\\%s\\%s", current_application().vendor, profile_ini_name,
                       section, key);
}

}  // namespace

std::string profile_company_folder() {
    std::string folder = user_app_data_folder() + "/" + current_application().vendor;
    std::error_code error;
    // The error_code overload does not throw; success is judged by is_directory afterwards, so an
    // existing folder passes and a file in the folder's place fails.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        BWS_TRACE("profile_company_folder", TRACE_KIND_REPORT)("Cannot create folder: %s", folder);
        return {};
    }
    return folder;
}

std::string profile_file_path(const std::string& ini_name) {
    std::string name = ini_name;
    // Fallback chain: the given name, then the application name, then "Profile".
    if (name.empty()) name = current_application().application_name;
    if (name.empty()) name = profile_ini_name;
    // ".ini" is added before the checks, so the length test counts it.
    return company_file(name + ".ini");
}

std::string get_profile_string(const std::string& section, const std::string& key, const std::string& default_text,
                               const std::string& ini_name) {
    return read_file_value(profile_file_path(ini_name), section, key, default_text);
}

int32_t get_profile_int(const std::string& section, const std::string& key, int32_t default_value,
                        const std::string& ini_name) {
    std::string text = get_profile_string(section, key, missing_marker, ini_name);
    // Only a missing entry gives the default; a present entry that is not a number goes through
    // atoi32 and gives 0, so "abc" reads as 0.
    return text == missing_marker ? default_value : atoi32(text);
}

void write_profile_value(const std::string& section, const std::string& key, const std::string& value,
                         const std::string& ini_name) {
    write_file_value(profile_file_path(ini_name), section, key, value);
}

std::string get_profile_string_or_registry(const std::string& section, const std::string& key,
                                           const std::string& default_text, bool quiet) {
    // Always the "Profile" ini, whatever the application's name.
    std::string text = get_profile_string(section, key, missing_marker, profile_ini_name);
    if (text != missing_marker) return text;
    return get_string_from_registry(registry_fallback_path(section, key), default_text, quiet);
}

int32_t get_profile_int_or_registry(const std::string& section, const std::string& key, int32_t default_value,
                                    bool quiet) {
    std::string text = get_profile_string(section, key, missing_marker, profile_ini_name);
    if (text != missing_marker) return atoi32(text);
    return get_int_from_registry(registry_fallback_path(section, key), default_value, quiet);
}

double get_profile_double_or_registry(const std::string& section, const std::string& key, double default_value,
                                      bool quiet) {
    std::string text = get_profile_string(section, key, missing_marker, profile_ini_name);
    // atof_c takes the leading number only: "1.5x" reads as 1.5, and "x" as 0.0.
    if (text != missing_marker) return atof_c(text);
    return get_double_from_registry(registry_fallback_path(section, key), default_value, quiet);
}

void write_profile_string(const std::string& section, const std::string& key, const std::string& text) {
    write_profile_value(section, key, text, profile_ini_name);
}

void write_profile_int(const std::string& section, const std::string& key, int32_t value) {
    // std::to_string of an int32_t is plain decimal, which atoi32 reads back unchanged.
    write_profile_value(section, key, std::to_string(value), profile_ini_name);
}

void write_profile_double(const std::string& section, const std::string& key, double value) {
    // Nine significant digits: 0.1234567891 is stored as 0.123456789.
    write_profile_value(section, key, double_to_g9(value), profile_ini_name);
}

void write_profile_int_to(const std::string& section, const std::string& key, int32_t value,
                          const std::string& ini_name) {
    write_profile_value(section, key, std::to_string(value), ini_name);
}

std::string stored_text_kept(const std::string& name, std::string text) {
    // Everything from the first NUL on is dropped: "ab\0cd" keeps "ab".
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        BWS_TRACE("stored_text_kept", TRACE_KIND_DEBUG_ERROR)(
            "Stored value of %s holds a NUL byte - only the text before it is kept", name);
        text.resize(nul);
    }
    return text;
}

std::string get_legacy_profile_string(const std::string& section, const std::string& key,
                                      const std::string& default_text, const std::string& file) {
    // Reading defaults to the product name and writing to the application name, with no ".ini"
    // added; the two defaults differ when those names differ.
    return read_file_value(company_file(file.empty() ? current_application().product_name : file), section, key,
                           default_text);
}

void write_legacy_profile_string(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& file) {
    write_file_value(company_file(file.empty() ? current_application().application_name : file), section, key, value);
}

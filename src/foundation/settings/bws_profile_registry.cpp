// Registry values read by text path ("HKEY_CURRENT_USER\Software\...\Value"), and the
// company and computer names.
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/settings/bws_application_data.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_profile.h"
#include "foundation/trace/bws_trace.h"
#include "platform/sys/registry_store.h"

namespace {

const char local_machine[] = "HKEY_LOCAL_MACHINE";
const char current_user[] = "HKEY_CURRENT_USER";
const char missing_marker[] = "XX9999";

// The match is exact and case-sensitive, so "hkey_current_user" is refused.
bool is_known_hive(const std::string& hive) { return hive == local_machine || hive == current_user; }

struct split_path {
    std::string key, value_name;
};

// The value name follows the last backslash; none after the first character: nullopt.
std::optional<split_path> split_value_name(const std::string& path) {
    size_t last = path.rfind('\\');
    // "Software\V\Name" splits into key "Software\V" and value "Name"; a leading backslash would
    // leave an empty key.
    if (last == std::string::npos || last == 0) return std::nullopt;
    return split_path{path.substr(0, last), path.substr(last + 1)};
}

// One round of the typed readers: the value of a path, or nullopt after the traces.
template <class Check>
std::optional<sys::registry_value> read_one_round(const std::string& path, bool quiet, Check type_fits) {
    auto trace = BWS_TRACE("read_registry_value", TRACE_KIND_REPORT);
    size_t first = path.find('\\');
    std::string hive = path.substr(0, first);
    if (!is_known_hive(hive)) {
        trace("Registry key must start with HKEY: %s", path);
        return std::nullopt;
    }
    // Without any backslash, first is npos and npos + 1 wraps to 0, so the whole path is split and
    // fails here.
    auto parts = split_value_name(path.substr(first + 1));
    if (!parts) {
        trace("Cannot parse registry key %s - Key must contain a backslash", path);
        return std::nullopt;
    }
    std::string key = hive + "\\" + parts->key;
    // A missing key and a missing value both end as nullopt.
    auto value = sys::registry_key_exists(key) ? sys::registry_query_value(key, parts->value_name) : std::nullopt;
    if (!value) {
        // quiet silences only this message; hive and parse errors are always traced.
        if (!quiet) trace("Cannot locate registry entry: %s: %s", hive, path);
        return std::nullopt;
    }
    if (!type_fits(*value, hive)) return std::nullopt;
    return value;
}

}  // namespace

// data_length is the room on the way in and the value's size on the way out, so a reused object
// accepts only values up to the size of its last read.
bool cl_registry_result::read_registry_entry(const std::string& path, uint32_t expected_type,
                                             const std::string& type_label, bool quiet) {
    std::memset(data, 0, data_length < buffer_size ? data_length : buffer_size);
    auto report = BWS_TRACE("cl_registry_result::read_registry_entry", TRACE_KIND_REPORT, TRACE_NEVER_TO_RUBY);
    size_t first = path.find('\\');
    if (first == std::string::npos || first == 0) {
        report("Cannot parse registry key %s - Key must contain a backslash", path);
        return false;
    }
    std::string hive = path.substr(0, first);
    if (!is_known_hive(hive)) {
        report("Registry key must start with HKEY: %s", path);
        return false;
    }
    std::string rest = path.substr(first + 1);
    std::vector<std::string> rounds{rest};
    // The 32-bit view of the local machine's software keys is the second place to look.
    if (hive == local_machine && rest.starts_with("SOFTWARE\\"))
        rounds.push_back("SOFTWARE\\WOW6432Node\\" + rest.substr(9));
    for (const std::string& round : rounds) {
        auto parts = split_value_name(round);
        if (!parts) {
            report("Cannot parse registry key %s - Key must contain a backslash", path);
            return false;
        }
        std::string key = hive + "\\" + parts->key;
        if (!sys::registry_key_exists(key)) {
            if (!quiet) report("Cannot locate registry entry: %s", path);
            continue;
        }
        auto value = sys::registry_query_value(key, parts->value_name);
        // A missing value or one larger than data_length moves on to the next round without a
        // trace.
        if (!value || value->data.size() > data_length) continue;
        std::memcpy(data, value->data.data(), value->data.size());
        data_length = static_cast<uint32_t>(value->data.size());
        value_type = value->type;
        // A value of the wrong type ends the search; the second round is not tried.
        if (value_type == expected_type) return true;
        BWS_TRACE("cl_registry_result::read_registry_entry", TRACE_KIND_ERROR)(
            "Cannot parse registry key - Value is not a %s: %s (%d)", type_label, path, value_type);
        return false;
    }
    return false;
}

std::string get_string_from_registry(const std::string& path, const std::string& default_text, bool quiet) {
    cl_registry_result result;
    if (!result.read_registry_entry(path, REG_SZ, "CString", quiet)) return default_text;
    const char* text = reinterpret_cast<const char*>(result.data);
    // strnlen stops at the first NUL or at the data's end, so a value without a terminator is
    // still read and the terminating NUL is dropped.
    return std::string(text, strnlen(text, result.data_length));
}

int32_t get_int_from_registry(const std::string& path, int32_t default_value, bool quiet) {
    try {
        auto value = read_one_round(path, quiet, [&](const sys::registry_value& v, const std::string& hive) {
            // A DWORD must be exactly 4 bytes; a value with the right type but another size is
            // refused too.
            if (v.type == REG_DWORD && v.data.size() == 4) return true;
            BWS_TRACE("get_int_from_registry", TRACE_KIND_REPORT)(
                "Cannot parse registry key - Value is not a DWORD: %s: %s (%d)", hive, path, v.type);
            return false;
        });
        if (!value) return default_value;
        uint32_t n = 0;
        std::memcpy(&n, value->data.data(), 4);
        // The bytes are read in host order and reinterpreted as signed, so 0xFFFFFFFF gives -1.
        return static_cast<int32_t>(n);
    } catch (const std::exception&) {
        BWS_TRACE("get_int_from_registry", TRACE_KIND_REPORT)("Registry error: %s: %s", path.substr(0, path.find('\\')),
                                                               path);
        return default_value;
    }
}

double get_double_from_registry(const std::string& path, double default_value, bool quiet) {
    try {
        auto value = read_one_round(path, quiet, [&](const sys::registry_value& v, const std::string& hive) {
            if (v.type == REG_BINARY && v.data.size() == 8) return true;
            // Unlike the int reader, quiet here also silences the wrong-type message.
            if (!quiet)
                BWS_TRACE("get_double_from_registry", TRACE_KIND_REPORT)(
                    "Cannot parse registry key - Value is not a Double: %s: %s (%d)", hive, path, v.type);
            return false;
        });
        if (!value) return default_value;
        double x = 0;
        std::memcpy(&x, value->data.data(), 8);
        return x;
    } catch (const std::exception&) {
        BWS_TRACE("get_double_from_registry", TRACE_KIND_REPORT)("Registry error: %s: %s",
                                                                  path.substr(0, path.find('\\')), path);
        return default_value;
    }
}

bool is_vendor_registry_key(const std::string& path) {
    std::string lower = path;
    // ASCII-only lowering makes the vendor match case-insensitive for ASCII letters.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("software\\brightwold systems\\") != std::string::npos;
}

std::string get_from_registry_both(const std::string& path, const std::string& default_text) {
    // The vendor prefix may appear anywhere in the path, and a backslash must follow the first
    // character.
    if (is_vendor_registry_key(path) && path.find('\\', 1) != std::string::npos) {
        size_t last = path.rfind('\\');
        std::string value_name = path.substr(last + 1);
        std::string ini_name;
        // These four value names are read from the "Profile" ini; any other takes its ini name
        // from the segment before the value name, so "...\Editor\Width" reads key Width from the
        // ini named Editor.
        if (value_name == "Phone" || value_name == "Email" || value_name == "User Name" || value_name == "Company") {
            ini_name = "Profile";
        } else if (last > 0) {
            size_t before = path.rfind('\\', last - 1);
            // When no such segment is found, ini_name stays empty and get_profile_string falls
            // back to the application name.
            if (before != std::string::npos && before > 0) ini_name = path.substr(before + 1, last - before - 1);
        }
        std::string text = get_profile_string("Common", value_name, missing_marker, ini_name);
        if (text != missing_marker) return text;
    }
    // The path carries no hive here; the current user is tried first, quietly, and an empty value
    // counts as missing.
    for (const char* hive : {current_user, local_machine}) {
        std::string text = get_string_from_registry(std::string(hive) + "\\" + path, "", true);
        if (!text.empty()) return text;
    }
    return default_text;
}

std::string get_company_name() {
    // An empty variable counts as unset.
    std::string company = global_variables().get_global_String("scomm_company", false, SAVE_GLOBAL);
    if (!company.empty()) return company;
    company = get_from_registry_both("SOFTWARE\\Brightwold Systems\\Company", "");
    if (!company.empty()) return company;
    // The first non-empty answer wins; these reads are not quiet, so each miss is traced.
    for (const char* path : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\RegisteredOrganization",
                             "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RegisteredOrganization",
                             "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\MS Setup (ACME)\\User Info\\DefCompany"}) {
        company = get_string_from_registry(path, "", false);
        if (!company.empty()) return company;
    }
    return {};
}

std::string get_computer_name() {
    return make_upper(get_string_from_registry(
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName\\ComputerName", "",
        false));
}

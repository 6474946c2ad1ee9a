/*
 * Keeps registry keys and values in an ini file. Each escaped key path is a section and each
 * escaped value name is a key. Each value is its decimal type, a colon, then its bytes in hex.
 * Reads use ini_document::load and writes use write_ini_value; the computer name comes from the
 * running system when the store holds no value for it.
 */
#include "platform/sys/registry_store.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/sys/env_folders.h"
#include "platform/sys/ini_file.h"

namespace sys {
namespace {

// Keys are ini sections and values ini entries "type:hex bytes"; names are escaped so
// that blanks, quotes, brackets, "=" and line breaks survive the ini rules.
std::string escaped(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Bytes up to space, 0x7F, and the characters special to the ini rules or to this escape
        // become %XX in upper-case hex, so a space becomes %20. Bytes above 0x7F and backslashes
        // pass unchanged, so key paths keep their separators.
        if (c <= ' ' || c == '%' || c == '=' || c == '[' || c == ']' || c == '"' || c == '\'' || c == ';' || c == 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> from_hex(const std::string& text) {
    // An odd length or any non-hex digit rejects the whole text.
    if (text.size() % 2) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hex_digit(text[i]), low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string to_hex(const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// The computer's name is a value the operating system keeps itself; the store holds none
// of it, so it is answered from the running system.
const char computer_name_key[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName";

std::optional<registry_value> system_value(const std::string& key_path, const std::string& value_name) {
    if (!iequals_ascii(key_path, computer_name_key) || !iequals_ascii(value_name, "ComputerName")) return std::nullopt;
    char host[256] = "";
    // The buffer starts zeroed and one byte is held back, so it ends with a NUL even when the name
    // is cut.
    if (gethostname(host, sizeof host - 1) != 0) return std::nullopt;
    // Type 1, with the name followed by a closing NUL byte.
    return registry_value{1, std::string(host, strnlen(host, sizeof host)) + '\0'};
}

}  // namespace

std::string registry_file_path() { return app_data_root() + "/lumivane/registry.ini"; }

bool registry_key_exists(const std::string& key_path) {
    if (iequals_ascii(key_path, computer_name_key)) return true;
    std::string wanted = escaped(key_path);
    for (const std::string& name : ini_document::load(registry_file_path())->section_names()) {
        if (iequals_ascii(name, wanted)) return true;
        // A section below the key also counts. For wanted HKEY_CURRENT_USER\Software, the section
        // HKEY_CURRENT_USER\Software\App counts, but HKEY_CURRENT_USER\SoftwareX does not.
        if (name.size() > wanted.size() && name[wanted.size()] == '\\' &&
            iequals_ascii(name.substr(0, wanted.size()), wanted))
            return true;
    }
    return false;
}

std::optional<registry_value> registry_query_value(const std::string& key_path, const std::string& value_name) {
    auto entry = ini_document::load(registry_file_path())->get(escaped(key_path), escaped(value_name));
    // Only a value missing from the store falls back to the system; a stored entry that cannot be
    // parsed answers nothing.
    if (!entry) return system_value(key_path, value_name);
    size_t colon = entry->find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto data = from_hex(entry->substr(colon + 1));
    if (!data) return std::nullopt;
    registry_value value;
    // The type must be decimal digits only, and an empty type reads as 0. "4:01000000" gives type
    // 4 with four bytes, while "x4:01" gives nothing.
    for (size_t i = 0; i < colon; ++i) {
        int digit = hex_digit((*entry)[i]);
        if (digit < 0 || digit > 9) return std::nullopt;
        value.type = value.type * 10 + static_cast<uint32_t>(digit);
    }
    value.data = *data;
    return value;
}

bool registry_set_value(const std::string& key_path, const std::string& value_name, const registry_value& value) {
    std::error_code ignored;
    // The folder is made first so a fresh machine can be written; if that fails, the write reports
    // it.
    std::filesystem::create_directories(app_data_root() + "/lumivane", ignored);
    return write_ini_value(registry_file_path(), escaped(key_path), escaped(value_name),
                           std::to_string(value.type) + ":" + to_hex(value.data));
}

}  // namespace sys

// The registry: a tree of keys holding typed values, kept in one file below the
// application-data folder ($XDG_CONFIG_HOME/lumivane/registry.ini). Key paths are full
// texts with their hive ("HKEY_CURRENT_USER\Software\..."); keys and value names match
// without regard to ASCII case. Empty on a fresh machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

struct registry_value {
    uint32_t type = 0;  // REG_SZ 1, REG_BINARY 3, REG_DWORD 4 ...
    std::string data;   // the raw bytes (a DWORD as four little-endian bytes)
};

std::string registry_file_path();

// A key exists when it holds a value or has a sub-key.
bool registry_key_exists(const std::string& key_path);
std::optional<registry_value> registry_query_value(const std::string& key_path, const std::string& value_name);
// false when the store could not be written; it is then as it was.
bool registry_set_value(const std::string& key_path, const std::string& value_name, const registry_value& value);

}  // namespace sys

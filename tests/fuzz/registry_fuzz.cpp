// libFuzzer target over the registry store file. The input names a value to set and one
// to watch, then the store file's text. The store is read; the value set must read back
// whole and the watched value must stay as it was.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/sys/ini_file.h"
#include "platform/sys/registry_store.h"

namespace {

struct value_name {
    std::string key_path, name;
};

[[noreturn]] void fail(const char* what, const value_name& v) {
    std::fprintf(stderr, "%s: %s / %s\n", what, v.key_path.c_str(), v.name.c_str());
    std::abort();
}

bool same(const std::optional<sys::registry_value>& a, const std::optional<sys::registry_value>& b) {
    if (!a || !b) return !a && !b;
    return a->type == b->type && a->data == b->data;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store lives below the application-data folder: a scratch one, never the user's.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-registry-fuzz-XXXXXX").string();
    setenv("XDG_CONFIG_HOME", mkdtemp(pattern.data()), 1);
    std::filesystem::create_directories(std::filesystem::path(sys::registry_file_path()).parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const value_name set{input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)};
    sys::registry_value value;
    value.type = input.ConsumeIntegral<uint32_t>();
    value.data = input.ConsumeRandomLengthString(64);
    const value_name watched{input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)};
    std::ofstream(sys::registry_file_path(), std::ios::binary | std::ios::trunc)
        << input.ConsumeRemainingBytesAsString();

    sys::registry_key_exists(set.key_path);
    sys::registry_query_value(set.key_path, set.name);
    const std::optional<sys::registry_value> before = sys::registry_query_value(watched.key_path, watched.name);

    if (!sys::registry_set_value(set.key_path, set.name, value)) fail("value not stored", set);
    if (!same(sys::registry_query_value(set.key_path, set.name), value)) fail("value not read back", set);
    if (!sys::registry_key_exists(set.key_path)) fail("key of a stored value missing", set);
    const bool same_value =
        sys::iequals_ascii(watched.key_path, set.key_path) && sys::iequals_ascii(watched.name, set.name);
    if (!same_value && !same(sys::registry_query_value(watched.key_path, watched.name), before))
        fail("storing one value changed another", watched);
    return 0;
}

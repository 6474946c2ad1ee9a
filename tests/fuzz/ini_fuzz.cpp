// libFuzzer target over the ini file reader and writer. The input names an entry to set,
// two entries to watch, then the file's text. The text is parsed and read; setting a plain
// entry must make it readable, before and after the text is written and parsed again, and
// must leave the watched entries as they were; the changed document reads as its text does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/sys/ini_file.h"

namespace {

bool is_trimmed(const std::string& text) {
    return text.empty() || (text.front() != ' ' && text.front() != '\t' && text.back() != ' ' && text.back() != '\t');
}

// An entry that the reader gives back as written: no outer blanks, a section without "[",
// a key that is no comment or section line, a value without surrounding quotes.
bool is_plain(const std::string& section, const std::string& key, const std::string& value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return sys::ini_entry_is_safe(section, key, value) && is_trimmed(section) && is_trimmed(key) &&
           is_trimmed(value) && section.find('[') == std::string::npos &&
           (key.empty() || (key.front() != ';' && key.front() != '[')) && !quoted;
}

struct entry {
    std::string section, key;
};

[[noreturn]] void fail(const char* what, const entry& e) {
    std::fprintf(stderr, "%s: [%s] %s\n", what, e.section.c_str(), e.key.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const entry set{input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)};
    const std::string value = input.ConsumeRandomLengthString(64);
    const entry watched[] = {{input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)},
                             {input.ConsumeRandomLengthString(64), input.ConsumeRandomLengthString(64)}};
    sys::ini_document document = sys::ini_document::parse(input.ConsumeRemainingBytesAsString());

    document.section_names();
    std::optional<std::string> before[2];
    for (int i = 0; i < 2; ++i) before[i] = document.get(watched[i].section, watched[i].key);

    if (!is_plain(set.section, set.key, value)) return 0;
    document.set(set.section, set.key, value);
    if (document.get(set.section, set.key) != value) fail("set entry not read back", set);
    const sys::ini_document reread = sys::ini_document::parse(document.text());
    if (reread.get(set.section, set.key) != value) fail("set entry not read back from the text", set);
    for (int i = 0; i < 2; ++i) {
        const entry& w = watched[i];
        if (reread.get(w.section, w.key) != document.get(w.section, w.key)) fail("the text reads otherwise", w);
        if (sys::iequals_ascii(w.section, set.section) && sys::iequals_ascii(w.key, set.key)) continue;
        if (document.get(w.section, w.key) != before[i]) fail("setting one entry changed another", w);
    }
    return 0;
}

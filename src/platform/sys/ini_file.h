// Private profile (ini) files with the rules of the Windows profile functions: sections
// and keys matched without regard to ASCII case, blanks around names and values trimmed,
// one pair of matching quotes around a value stripped, the first match wins, a missing
// file reads as empty. Lines starting with ";" are comments.
//
// Lines end with CR LF, LF or a lone CR. A file is only ever replaced whole, through
// replace_file (file_replace.h): a crash or a full disk leaves either the old file or the
// new one, never a mixture or an empty file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sys {

class ini_document {
public:
    // The document of a file; empty when the file is missing or unreadable.
    static ini_document load(const std::string& path);
    // nullopt when the file exists but cannot be read; a missing file is empty.
    static std::optional<ini_document> read(const std::string& path);
    static ini_document parse(const std::string& text);

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    // Replaces the key's first line in the section, else adds it at the end of the
    // section, else adds the section at the end.
    void set(const std::string& section, const std::string& key, const std::string& value);
    std::vector<std::string> section_names() const;
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

// Whether an entry can be written without creating or changing another: no line break
// anywhere, no "]" in the section, no "=" in the key.
bool ini_entry_is_safe(const std::string& section, const std::string& key, const std::string& value);

// Reads, sets and writes back one value; false when the entry is not safe or the file
// could not be read or written (the file is then as it was, and error says why).
bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value, std::string* error = nullptr);

bool iequals_ascii(const std::string& a, const std::string& b);

}  // namespace sys

// Private profile (ini) files with the rules of the Windows profile functions: sections
// and keys matched without regard to ASCII case, blanks around names and values trimmed,
// one pair of matching quotes around a value stripped, the first match wins, a missing
// file reads as empty. Lines starting with ";" are comments. Lines end with CR LF, LF or
// a lone CR.
//
// Write safety: a file is only ever replaced whole, through replace_file (file_replace.h),
// so a crash or a full disk leaves either the old file or the new one, never a mixture or
// an empty file, and a reader never sees a half-written file. A change (read, change,
// replace) holds the file's lock (file_lock.h) throughout, so writers in several processes
// run one after another and none loses another's change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sys {

struct ini_entry {
    std::string section, key, value;
};

class ini_document {
public:
    // The parsed file, shared, and parsed again only when the file has changed
    // (ini_file_cache.h). Missing: empty; nullptr when it exists but cannot be read.
    static std::shared_ptr<const ini_document> read(const std::string& path);
    // As read, but empty when the file cannot be read.
    static std::shared_ptr<const ini_document> load(const std::string& path);
    static ini_document parse(const std::string& text);

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    // Replaces the key's first line in the section, else adds it at the end of the
    // section, else adds the section at the end.
    void set(const std::string& section, const std::string& key, const std::string& value);
    // The entries set one after another, in one pass over the text: keys that are there
    // are replaced in place, new keys and sections make a new text; the index is only
    // moved on where lines were added.
    void set_all(const std::vector<ini_entry>& entries);
    std::vector<std::string> section_names() const;
    // The lines, each ended by a line feed.
    const std::string& text() const { return text_; }

private:
    struct edits;

    size_t line_count() const { return starts_.size() - 1; }
    std::string_view line(size_t index) const;
    void index_lines();
    void replace_lines(const std::vector<std::pair<size_t, std::string>>& replaced);
    bool index_edits(const edits& plan);

    std::string text_;
    // Where each line starts in text_, and text_'s size last.
    std::vector<size_t> starts_{0};
    // By lower-case section and key joined with a line break (which no parsed name holds):
    // the line of the first key of the first section of each name, which get answers.
    std::unordered_map<std::string, size_t> key_lines_;
    // By lower-case name, the first section of each name: the line after its last
    // non-blank line, where new keys go.
    std::unordered_map<std::string, size_t> section_ends_;
};

// Whether an entry can be written without creating, changing or cutting another: no line
// break or NUL byte anywhere, no "]" in the section, no "=" in the key.
bool ini_entry_is_safe(const std::string& section, const std::string& key, const std::string& value);

// Reads, sets and writes back one value under the file's lock; false when the entry is not
// safe or the file could not be locked, read or written (the file is then as it was, and
// error says why).
bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value, std::string* error = nullptr);
// As write_ini_value for many entries at once: the file is read, changed and replaced once,
// and only when an entry changes what it holds; nothing is written unless every entry is safe.
bool write_ini_values(const std::string& path, const std::vector<ini_entry>& entries, std::string* error = nullptr);

bool iequals_ascii(const std::string& a, const std::string& b);
std::string lower_ascii(std::string text);

// What a read answers for a value that was written: blanks around it trimmed, one pair of
// matching quotes around it stripped.
std::string ini_value_as_read(const std::string& value);

}  // namespace sys

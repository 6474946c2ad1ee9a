#include "platform/sys/ini_file.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/sys/file_lock.h"
#include "platform/sys/file_replace.h"
#include "platform/sys/ini_file_cache.h"

namespace sys {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed_view(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string trimmed(std::string_view text) { return std::string(trimmed_view(text)); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The section a line opens, or nullopt when it opens none.
std::optional<std::string> section_of(const std::string& line) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] != '[') return std::nullopt;
    size_t close = text.find(']');
    return trimmed(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

struct key_line {
    std::string key, value;
};

// Where a key line's "=" stands in its trimmed text, or nullopt for a line that holds no key.
std::optional<size_t> key_equals(std::string_view text) {
    if (text.empty() || text[0] == ';' || text[0] == '[') return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return equals;
}

// The key of a line as key_of reads it, without copying.
std::optional<std::string_view> key_view(std::string_view line) {
    std::string_view text = trimmed_view(line);
    auto equals = key_equals(text);
    if (!equals) return std::nullopt;
    return trimmed_view(text.substr(0, *equals));
}

std::optional<key_line> key_of(const std::string& line) {
    std::string_view text = trimmed_view(line);
    auto equals = key_equals(text);
    if (!equals) return std::nullopt;
    key_line entry{trimmed(text.substr(0, *equals)), trimmed(text.substr(*equals + 1))};
    const std::string& v = entry.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        entry.value = v.substr(1, v.size() - 2);
    return entry;
}

}  // namespace

std::string lower_ascii(std::string text) {
    for (char& c : text) c = lower(c);
    return text;
}

std::string ini_value_as_read(const std::string& value) { return key_of("k=" + value)->value; }

bool iequals_ascii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::shared_ptr<const ini_document> ini_document::read(const std::string& path) {
    std::string ignored;
    return cached_ini_document(path, ignored);
}

std::shared_ptr<const ini_document> ini_document::load(const std::string& path) {
    static const auto empty = std::make_shared<const ini_document>();
    auto document = read(path);
    return document ? document : empty;
}

ini_document ini_document::parse(const std::string& text) {
    ini_document document;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        document.lines_.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    document.index_lines();
    return document;
}

void ini_document::index_lines() {
    first_values_.clear();
    std::unordered_set<std::string> sections_seen;
    bool first_of_its_name = false;
    std::string section;
    for (const std::string& line : lines_) {
        if (auto name = section_of(line)) {
            // Only the first section of a name counts, as the Windows functions read it.
            section = lower_ascii(*name);
            first_of_its_name = sections_seen.insert(section).second;
            continue;
        }
        if (!first_of_its_name) continue;
        if (auto entry = key_of(line)) first_values_.emplace(section + '\n' + lower_ascii(entry->key), entry->value);
    }
}

std::optional<std::string> ini_document::get(const std::string& section, const std::string& key) const {
    auto found = first_values_.find(lower_ascii(section) + '\n' + lower_ascii(key));
    if (found == first_values_.end()) return std::nullopt;
    return found->second;
}

void ini_document::set(const std::string& section, const std::string& key, const std::string& value) {
    set_all({{section, key, value}});
}

namespace {

// Where the entries of one section name go: the first section of that name in the file, or
// a new one at the end.
struct section_place {
    bool found = false;
    std::string header;                                 // for a new section
    size_t end = 0;                                     // the line after its last non-blank line
    std::unordered_map<std::string, size_t> key_lines;  // lower-case key set: its first line, or npos
    std::vector<std::string> added;                     // new key lines, in order
    std::unordered_map<std::string, size_t> added_keys; // lower-case key: its index in added
};

}  // namespace

void ini_document::set_all(const std::vector<ini_entry>& entries) {
    // Only the sections and keys set are looked for, in one pass over the lines.
    std::unordered_map<std::string, section_place> places;
    for (const ini_entry& entry : entries)
        places[lower_ascii(entry.section)].key_lines.emplace(lower_ascii(entry.key), std::string::npos);
    std::unordered_set<std::string> sections_seen;
    section_place* current = nullptr;
    std::string key;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = trimmed_view(lines_[i]);
        if (!text.empty() && text[0] == '[') {
            std::string name = lower_ascii(*section_of(lines_[i]));
            current = nullptr;
            if (!sections_seen.insert(name).second) continue;
            if (auto place = places.find(name); place != places.end()) {
                current = &place->second;
                current->found = true;
                current->end = i + 1;
            }
            continue;
        }
        if (!current) continue;
        if (auto line_key = key_view(lines_[i])) {
            key.assign(*line_key);
            for (char& c : key) c = lower(c);
            if (auto wanted = current->key_lines.find(key);
                wanted != current->key_lines.end() && wanted->second == std::string::npos)
                wanted->second = i;
        }
        if (!text.empty()) current->end = i + 1;
    }
    std::vector<section_place*> new_sections;
    for (const ini_entry& entry : entries) {
        const std::string line = entry.key + "=" + entry.value;
        section_place& place = places[lower_ascii(entry.section)];
        if (!place.found && place.header.empty()) {
            place.header = "[" + entry.section + "]";
            new_sections.push_back(&place);
        }
        const std::string lower_key = lower_ascii(entry.key);
        if (size_t existing = place.key_lines[lower_key]; existing != std::string::npos) {
            lines_[existing] = line;
        } else if (auto added = place.added_keys.find(lower_key); added != place.added_keys.end()) {
            place.added[added->second] = line;
        } else {
            place.added_keys.emplace(lower_key, place.added.size());
            place.added.push_back(line);
        }
    }
    std::unordered_map<size_t, const section_place*> insert_before;
    for (const auto& [name, place] : places)
        if (place.found && !place.added.empty()) insert_before.emplace(place.end, &place);
    std::vector<std::string> lines;
    lines.reserve(lines_.size() + entries.size() + 2 * new_sections.size());
    for (size_t i = 0; i <= lines_.size(); ++i) {
        if (auto place = insert_before.find(i); place != insert_before.end())
            lines.insert(lines.end(), place->second->added.begin(), place->second->added.end());
        if (i < lines_.size()) lines.push_back(std::move(lines_[i]));
    }
    for (const section_place* place : new_sections) {
        lines.push_back(place->header);
        lines.insert(lines.end(), place->added.begin(), place->added.end());
    }
    lines_ = std::move(lines);
    index_lines();
}

ini_document ini_document::with_entries(const std::vector<ini_entry>& entries) const {
    ini_document changed;
    changed.lines_ = lines_;
    changed.set_all(entries);
    return changed;
}

std::vector<std::string> ini_document::section_names() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_)
        if (auto name = section_of(line)) names.push_back(*name);
    return names;
}

std::string ini_document::text() const {
    size_t size = 0;
    for (const std::string& line : lines_) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

bool ini_entry_is_safe(const std::string& section, const std::string& key, const std::string& value) {
    // A NUL byte would end the text for every reader that takes it as a C string.
    auto has_line_break = [](const std::string& t) { return t.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos; };
    return !has_line_break(section) && !has_line_break(key) && !has_line_break(value) &&
           section.find(']') == std::string::npos && key.find('=') == std::string::npos;
}

bool write_ini_values(const std::string& path, const std::vector<ini_entry>& entries, std::string* error) {
    std::string reason;
    bool written = [&] {
        for (const ini_entry& entry : entries)
            if (!ini_entry_is_safe(entry.section, entry.key, entry.value)) {
                reason = "a line break or NUL byte, a \"]\" in the section or a \"=\" in the key would change or cut "
                         "entries";
                return false;
            }
        replace_lock lock(path, reason);
        if (!lock.held()) return false;
        // A file that exists but cannot be read is never replaced by one holding only these keys.
        auto current = cached_ini_document(path, lock.fd(), reason);
        if (!current) return false;
        // Reads of profile variables write their value back; unchanged values cost no write.
        bool changes = false;
        for (const ini_entry& entry : entries) changes = changes || current->get(entry.section, entry.key) != entry.value;
        if (!changes) return true;
        auto changed = std::make_shared<ini_document>(current->with_entries(entries));
        std::string text = changed->text();
        if (!replace_file(path, text, reason)) return false;
        remember_ini_document(path, std::move(text), std::move(changed));
        return true;
    }();
    if (!written && error) *error = reason;
    return written;
}

bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value, std::string* error) {
    return write_ini_values(path, {{section, key, value}}, error);
}

}  // namespace sys

#include "platform/sys/ini_file.h"

#include <algorithm>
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

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower_text(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = lower(c);
    return lowered;
}

// The lookup key of a section's key: both lower case, joined with a line break.
std::string index_key(std::string_view section, std::string_view key) {
    std::string joined;
    joined.reserve(section.size() + 1 + key.size());
    for (char c : section) joined += lower(c);
    joined += '\n';
    for (char c : key) joined += lower(c);
    return joined;
}

// Whether a trimmed line opens a section, and its name.
bool opens_section(std::string_view text) { return !text.empty() && text[0] == '['; }

std::string_view section_name(std::string_view text) {
    size_t close = text.find(']');
    return trimmed_view(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Where a key line's "=" stands in its trimmed text, or npos for a line that holds no key.
size_t key_equals(std::string_view text) {
    if (text.empty() || text[0] == ';' || text[0] == '[') return std::string_view::npos;
    return text.find('=');
}

// The key of a trimmed line, if it holds one.
std::optional<std::string_view> key_in(std::string_view text) {
    size_t equals = key_equals(text);
    if (equals == std::string_view::npos) return std::nullopt;
    return trimmed_view(text.substr(0, equals));
}

// The value of a trimmed key line as a read answers it: trimmed, one pair of matching
// quotes stripped.
std::string value_in(std::string_view text) {
    std::string_view value = trimmed_view(text.substr(text.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

std::string lower_ascii(std::string text) {
    for (char& c : text) c = lower(c);
    return text;
}

std::string ini_value_as_read(const std::string& value) { return value_in("k=" + value); }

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
    document.text_.reserve(text.size() + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        document.text_.append(text, start, end - start);
        document.text_ += '\n';
        document.starts_.push_back(document.text_.size());
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    document.index_lines();
    return document;
}

std::string_view ini_document::line(size_t index) const {
    return std::string_view(text_).substr(starts_[index], starts_[index + 1] - starts_[index] - 1);
}

void ini_document::index_lines() {
    key_lines_.clear();
    section_ends_.clear();
    // The end of the section being read, while it is the first of its name: only that one
    // counts, as the Windows functions read it.
    size_t* section_end = nullptr;
    std::string section;
    for (size_t i = 0; i < line_count(); ++i) {
        std::string_view text = trimmed_view(line(i));
        if (opens_section(text)) {
            section = lower_text(section_name(text));
            auto [place, first] = section_ends_.try_emplace(section, i + 1);
            section_end = first ? &place->second : nullptr;
            continue;
        }
        if (!section_end || text.empty()) continue;
        *section_end = i + 1;
        if (auto key = key_in(text)) key_lines_.try_emplace(index_key(section, *key), i);
    }
}

std::optional<std::string> ini_document::get(const std::string& section, const std::string& key) const {
    auto found = key_lines_.find(index_key(section, key));
    if (found == key_lines_.end()) return std::nullopt;
    return value_in(trimmed_view(line(found->second)));
}

void ini_document::set(const std::string& section, const std::string& key, const std::string& value) {
    set_all({{section, key, value}});
}

// What set_all changes: key lines replaced in place, new key lines at the ends of the
// sections that hold none of them yet, and new sections at the end.
struct ini_document::edits {
    struct added_line {
        std::string key;  // as key_lines_ names it
        std::string text;
    };
    struct section_lines {
        std::string name;    // lower case
        std::string header;  // for a new section; empty for one in the text
        size_t before = 0;   // for one in the text: the line the new lines go before
        std::vector<added_line> lines;
        std::unordered_map<std::string, size_t> line_of_key;
    };
    std::vector<std::pair<size_t, std::string>> replaced;  // a line and its new text
    std::unordered_map<size_t, size_t> replacement_of_line;
    std::vector<section_lines> sections;                   // in the order first named
    std::unordered_map<std::string, size_t> section_of_name;

    // Where the new lines of the sections in the text go, in the order of the text.
    std::vector<const section_lines*> insertions() const {
        std::vector<const section_lines*> points;
        for (const section_lines& s : sections)
            if (s.header.empty()) points.push_back(&s);
        std::sort(points.begin(), points.end(), [](auto a, auto b) { return a->before < b->before; });
        return points;
    }
};

void ini_document::set_all(const std::vector<ini_entry>& entries) {
    if (entries.empty()) return;
    edits plan;
    for (const ini_entry& entry : entries) {
        std::string key = index_key(entry.section, entry.key);
        std::string text = entry.key + "=" + entry.value;
        if (auto found = key_lines_.find(key); found != key_lines_.end()) {
            auto [at, added] = plan.replacement_of_line.try_emplace(found->second, plan.replaced.size());
            if (added)
                plan.replaced.emplace_back(found->second, std::move(text));
            else
                plan.replaced[at->second].second = std::move(text);
            continue;
        }
        const std::string lower_section = lower_text(entry.section);
        auto [place, is_new] = plan.section_of_name.try_emplace(lower_section, plan.sections.size());
        if (is_new) {
            edits::section_lines lines;
            lines.name = lower_section;
            if (auto end = section_ends_.find(lower_section); end != section_ends_.end())
                lines.before = end->second;
            else
                lines.header = "[" + entry.section + "]";
            plan.sections.push_back(std::move(lines));
        }
        edits::section_lines& lines = plan.sections[place->second];
        auto [at, added] = lines.line_of_key.try_emplace(key, lines.lines.size());
        if (added)
            lines.lines.push_back({std::move(key), std::move(text)});
        else
            lines.lines[at->second].text = std::move(text);
    }
    std::sort(plan.replaced.begin(), plan.replaced.end());
    if (plan.sections.empty()) {
        replace_lines(plan.replaced);
        return;
    }

    // The new text, the old one copied in runs between the changed places.
    std::string text;
    text.reserve(text_.size() + text_.size() / 8 + 64);
    size_t copied = 0;  // the old lines before this one are in text
    auto copy_to = [&](size_t line) {
        text.append(text_, starts_[copied], starts_[line] - starts_[copied]);
        copied = line;
    };
    auto replacement = plan.replaced.begin();
    for (const edits::section_lines* point : plan.insertions()) {
        for (; replacement != plan.replaced.end() && replacement->first < point->before; ++replacement) {
            copy_to(replacement->first);
            (text += replacement->second) += '\n';
            copied = replacement->first + 1;
        }
        copy_to(point->before);
        for (const edits::added_line& added : point->lines) (text += added.text) += '\n';
    }
    for (; replacement != plan.replaced.end(); ++replacement) {
        copy_to(replacement->first);
        (text += replacement->second) += '\n';
        copied = replacement->first + 1;
    }
    copy_to(line_count());
    for (const edits::section_lines& s : plan.sections) {
        if (s.header.empty()) continue;
        (text += s.header) += '\n';
        for (const edits::added_line& added : s.lines) (text += added.text) += '\n';
    }
    text_ = std::move(text);
    starts_.assign(1, 0);
    for (size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) starts_.push_back(at + 1);
    if (!index_edits(plan)) index_lines();
}

// Lines replaced in the text as it stands, the text after each moved along; the index
// stays, since every replaced line is the same key's line.
void ini_document::replace_lines(const std::vector<std::pair<size_t, std::string>>& replaced) {
    std::vector<long long> growth;  // of each replaced line, in the order of the text
    growth.reserve(replaced.size());
    for (const auto& [line, text] : replaced)
        growth.push_back(static_cast<long long>(text.size()) - static_cast<long long>(this->line(line).size()));
    for (auto r = replaced.rbegin(); r != replaced.rend(); ++r)
        text_.replace(starts_[r->first], line(r->first).size(), r->second);
    long long moved = 0;
    size_t next = 0;  // the next replaced line whose growth moves the starts after it
    for (size_t i = replaced.front().first + 1; i < starts_.size(); ++i) {
        while (next < replaced.size() && replaced[next].first < i) moved += growth[next++];
        starts_[i] = static_cast<size_t>(static_cast<long long>(starts_[i]) + moved);
    }
}

// Moves the index on over the edits that set_all made: lines added before a place move the
// lines after it. False when a new line would not read back as the key or section it was
// written for (a name with outer blanks, a key that reads as a comment or a section): the
// whole text is indexed again then.
bool ini_document::index_edits(const edits& plan) {
    for (const edits::section_lines& s : plan.sections) {
        std::string_view header = trimmed_view(s.header);
        if (!s.header.empty() && (!opens_section(header) || lower_text(section_name(header)) != s.name)) return false;
        for (const edits::added_line& added : s.lines) {
            auto key = key_in(trimmed_view(added.text));
            if (!key || index_key(s.name, *key) != added.key) return false;
        }
    }
    // Lines added before each place in the text, in the order of the text.
    const std::vector<const edits::section_lines*> points = plan.insertions();
    auto moved = [&](size_t line) {
        size_t added = 0;
        for (const edits::section_lines* point : points) {
            if (line < point->before) break;
            added += point->lines.size();
        }
        return line + added;
    };
    if (!points.empty()) {
        for (auto& [key, line] : key_lines_) line = moved(line);
        for (auto& [name, end] : section_ends_) end = moved(end);
    }
    size_t added = 0;
    for (const edits::section_lines* point : points) {
        for (size_t i = 0; i < point->lines.size(); ++i)
            key_lines_.try_emplace(point->lines[i].key, point->before + added + i);
        added += point->lines.size();
    }
    // The new sections close the text.
    size_t header = line_count();
    for (const edits::section_lines& s : plan.sections)
        if (!s.header.empty()) header -= 1 + s.lines.size();
    for (const edits::section_lines& s : plan.sections) {
        if (s.header.empty()) continue;
        for (size_t i = 0; i < s.lines.size(); ++i) key_lines_.try_emplace(s.lines[i].key, header + 1 + i);
        header += 1 + s.lines.size();
        section_ends_.try_emplace(s.name, header);
    }
    return true;
}

std::vector<std::string> ini_document::section_names() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < line_count(); ++i) {
        std::string_view text = trimmed_view(line(i));
        if (opens_section(text)) names.emplace_back(section_name(text));
    }
    return names;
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
        auto changed = ini_document_to_change(path, std::move(current));
        changed->set_all(entries);
        if (!replace_file(path, changed->text(), reason)) return false;
        remember_ini_document(path, std::move(changed));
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

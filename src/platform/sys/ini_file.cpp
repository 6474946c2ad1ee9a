#include "platform/sys/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/file_replace.h"

namespace sys {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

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

std::optional<key_line> key_of(const std::string& line) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] == ';' || text[0] == '[') return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    key_line entry{trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))};
    const std::string& v = entry.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        entry.value = v.substr(1, v.size() - 2);
    return entry;
}

}  // namespace

bool iequals_ascii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

ini_document ini_document::load(const std::string& path) { return read(path).value_or(ini_document{}); }

std::optional<ini_document> ini_document::read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ini_document{};
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (n < 0) return std::nullopt;
    return parse(text);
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
    return document;
}

std::optional<std::string> ini_document::get(const std::string& section, const std::string& key) const {
    bool inside = false;
    for (const std::string& line : lines_) {
        if (auto name = section_of(line)) {
            // Only the first section of a name counts, as the Windows functions read it.
            if (inside) return std::nullopt;
            inside = iequals_ascii(*name, section);
            continue;
        }
        if (!inside) continue;
        if (auto entry = key_of(line); entry && iequals_ascii(entry->key, key)) return entry->value;
    }
    return std::nullopt;
}

void ini_document::set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    bool inside = false;
    size_t section_end = 0;  // the line after the last non-blank line of the section
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = section_of(lines_[i])) {
            if (inside) break;
            inside = iequals_ascii(*name, section);
            section_end = i + 1;
            continue;
        }
        if (!inside) continue;
        if (auto entry = key_of(lines_[i]); entry && iequals_ascii(entry->key, key)) {
            lines_[i] = line;
            return;
        }
        if (!trimmed(lines_[i]).empty()) section_end = i + 1;
    }
    if (inside) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(section_end), line);
        return;
    }
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
}

std::vector<std::string> ini_document::section_names() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_)
        if (auto name = section_of(line)) names.push_back(*name);
    return names;
}

std::string ini_document::text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

bool ini_entry_is_safe(const std::string& section, const std::string& key, const std::string& value) {
    auto has_line_break = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
    return !has_line_break(section) && !has_line_break(key) && !has_line_break(value) &&
           section.find(']') == std::string::npos && key.find('=') == std::string::npos;
}

bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value, std::string* error) {
    std::string reason;
    bool written = [&] {
        if (!ini_entry_is_safe(section, key, value)) {
            reason = "a line break, a \"]\" in the section or a \"=\" in the key would change other entries";
            return false;
        }
        std::optional<ini_document> document = ini_document::read(path);
        // A file that exists but cannot be read is never replaced by one holding only this key.
        if (!document) {
            reason = std::string("cannot read ") + path + ": " + std::strerror(errno);
            return false;
        }
        // Reads of profile variables write their value back; an unchanged value costs no write.
        if (document->get(section, key) == value) return true;
        document->set(section, key, value);
        return replace_file(path, document->text(), reason);
    }();
    if (!written && error) *error = reason;
    return written;
}

}  // namespace sys

/*
 * Implements the chooser dialogs' read-only view of the file system on std::filesystem, using the
 * error_code overloads so that no call throws. Failures become an error string, a false answer or
 * the root folder. Paths are handled with '/' separators: resolve_typed_path turns backslashes
 * into slashes and strips trailing slashes, and parent_folder and list_folder take its results.
 * The filter helpers split the framework's bar-separated filter into labelled pattern lists and
 * match names against them with a case-insensitive wildcard matcher.
 */
#include "platform/win/choosers/chooser_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ui {
namespace {

namespace fs = std::filesystem;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool less_ignoring_case(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// Recursive match over NUL-terminated strings. A '*' tries every suffix of the name, from the
// whole rest down to empty, against the rest of the pattern, and '?' takes any one character.
// Example: "*.TXT" against "a.txt" fails with rest "a.txt" and succeeds with rest ".txt".
bool wildcard_match(const char* pattern, const char* name) {
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (wildcard_match(pattern + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        // A literal or a '?' needs a character still left in the name.
        if (!*name || (*pattern != '?' && lower(*pattern) != lower(*name))) return false;
    }
    // The pattern is used up, so the name must be too.
    return !*name;
}

// A lone "/" is kept, so the root stays the root.
std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

folder_listing list_folder(const std::string& folder) {
    folder_listing listing;
    std::error_code ec;
    // On failure the error_code constructor leaves `it` equal to end. increment(ec) stops the loop
    // at the first read error, and the entries gathered so far are kept.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind_error;
        // An entry whose kind cannot be read is listed as a file rather than dropped.
        listing.entries.push_back({name, it->is_directory(kind_error)});
    }
    if (ec) listing.error = "Cannot read the folder " + folder + ": " + ec.message();
    std::sort(listing.entries.begin(), listing.entries.end(), [](const folder_entry& a, const folder_entry& b) {
        if (a.folder != b.folder) return a.folder;
        return less_ignoring_case(a.name, b.name);
    });
    return listing;
}

std::string resolve_typed_path(const std::string& folder, const std::string& typed) {
    std::string name = typed;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string base = folder;
    std::replace(base.begin(), base.end(), '\\', '/');
    // A name starting with "/" is absolute; any other name is appended to the folder, or to "/"
    // when none is given. Example: folder "/home/docs" with typed "..\a.txt" becomes
    // "/home/docs/../a.txt" and normalises to "/home/a.txt".
    fs::path path = !name.empty() && name[0] == '/' ? fs::path(name) : fs::path(base.empty() ? "/" : base) / name;
    return without_trailing_slash(path.lexically_normal().string());
}

std::string current_folder() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // When the working folder cannot be read, choosers open at the root.
    return ec ? std::string("/") : here.string();
}

std::string parent_folder(const std::string& folder) {
    // Trailing slashes go first because the parent_path of "/a/b/" is "/a/b". Example: "/a/b/"
    // gives "/a", and "/" stays "/", so Up at the root stays put.
    return without_trailing_slash(fs::path(without_trailing_slash(folder)).parent_path().string());
}

std::string file_name_of(const std::string& path) { return fs::path(path).filename().string(); }

bool is_folder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool path_exists(const std::string& path) {
    std::error_code ec;
    // symlink_status makes a dangling link count as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<file_type> parse_file_filter(const std::string& filter) {
    std::vector<std::string> parts;
    // A trailing '|' adds no empty part, because the loop stops once start reaches the end.
    for (size_t start = 0; start < filter.size();) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos) bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<file_type> types;
    // Parts are taken in label and pattern pairs. An unpaired last label is dropped, and so is a
    // pair with an empty label.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) types.push_back({parts[i], parts[i + 1]});
    return types;
}

bool name_matches(const std::string& name, const std::string& patterns) {
    // The <= bound checks the segment after the last ';' even when it is empty. An empty pattern
    // list therefore matches nothing.
    for (size_t start = 0; start <= patterns.size();) {
        size_t semi = patterns.find(';', start);
        if (semi == std::string::npos) semi = patterns.size();
        std::string pattern = patterns.substr(start, semi - start);
        // Leading spaces are dropped, so "*.png; *.jpg" works; trailing spaces are kept.
        pattern.erase(0, pattern.find_first_not_of(' '));
        // "*.*" is accepted outright, so names without a dot match it too.
        if (pattern == "*.*" || (!pattern.empty() && wildcard_match(pattern.c_str(), name.c_str()))) return true;
        start = semi + 1;
    }
    return false;
}

}  // namespace ui

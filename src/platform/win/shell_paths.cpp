/*
 * String helpers in the manner of the shell's PathFindExtension and PathCompactPathEx, treating
 * both slash kinds as separators.
 */
#include "platform/win/shell_paths.h"

namespace ui {

std::string path_find_extension(const std::string& path) {
    size_t name = path.find_last_of("\\/");
    size_t dot = path.find_last_of('.');
    // A dot in a folder before the last separator is no extension: "a.b\c" gives "".
    if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
    return path.substr(dot);
}

std::string path_compact_path_ex(const std::string& path, int max_chars) {
    if (max_chars <= 0) return {};
    size_t room = static_cast<size_t>(max_chars - 1);
    if (path.size() <= room) return path;
    size_t sep = path.find_last_of("\\/");
    std::string tail = sep == std::string::npos ? path : path.substr(sep);  // with its separator
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    // Example: "c:\a\b\name.txt" with max_chars 13 leaves room 12; tail "\name.txt" plus "..." is
    // 12, giving "...\name.txt".
    if (sep != std::string::npos && tail.size() + 3 <= room) return path.substr(0, room - tail.size() - 3) + "..." + tail;
    if (name.size() <= room) return name;
    if (room <= 3) return std::string(room, '.');
    return name.substr(0, room - 3) + "...";
}

}  // namespace ui

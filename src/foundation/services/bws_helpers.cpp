/*
 * Small standalone helpers with no shared state. Colours convert between text and a COLORREF, with
 * red in the lowest byte. Paths are normalized to "/" separators and split into file names. Text
 * helpers cover trimming and repeated replacement. escape_bad_chars and unescape_bad_chars turn
 * bytes outside the safe set into "%" with two hex digits and back.
 */
#include "foundation/services/bws_helpers.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_numbers.h"

namespace {

// Used both to decide that a text needs no escaping and to pick which bytes pass through.
constexpr const char* safe_characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

bool looks_escaped(const std::string& text) {
    std::size_t percent = text.find('%');
    if (percent == std::string::npos) return false;
    std::string rest = text.substr(percent + 1);
    return rest >= "0" && rest <= "9";
}

}  // namespace

COLORREF parse_color_text(const std::string& text) {
    if (!text.empty() && text[0] == '#') {
        // Only the last six characters are read, so "#80FF0000" reads as "FF0000", while shorter
        // texts such as "#FFF" are used whole.
        std::string hex = "0x" + text.substr(text.size() > 6 ? text.size() - 6 : 0);
        return static_cast<COLORREF>(std::strtoul(hex.c_str(), nullptr, 0));
    }
    int rgb[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    while (count < 3 && start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Empty pieces do not take a slot: "255,,7" gives red 255, green 7. Each value keeps only
        // its low byte, so 256 becomes 0.
        if (!piece.empty()) rgb[count++] = atoi32(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return static_cast<COLORREF>((rgb[0] & 0xFF) | ((rgb[1] & 0xFF) << 8) | ((rgb[2] & 0xFF) << 16));
}

std::string trim_text(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reverses the packing: 0x0000FF gives "(255, 0, 0)".
std::string format_rgb_text(COLORREF color) {
    return format_text("(%d, %d, %d)", static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
}

std::string get_windows_version() {
    utsname name {};
    if (uname(&name) != 0) return "unknown system";
    return format_text("%s %s Build: %s", name.sysname, name.release, name.version);
}

// "%X" gives the locale's time-of-day form.
std::string get_clock_text() { return local_time_text("%X"); }

std::string format_rect_text(const ui::Rect& rect, const std::string& label) {
    return format_text("RC: %s: %d,%d %d,%d size: %d x %d", label, rect.left, rect.top, rect.right, rect.bottom,
                       rect.width(), rect.height());
}

void normalize_path(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.size() < 2) return;
    std::string out(1, path[0]);
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Examples: "a//b" becomes "a/b", while "//srv" keeps both slashes because the first
        // character is copied unchecked.
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') {
            out += '/';
            ++i;
        } else {
            out += path[i];
        }
    }
    path = out;
}

std::string get_file_name(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos) return path.substr(separator + 1);
    std::size_t colon = path.find(':');
    // A colon is used only when no separator exists and it is not the first character: "C:file"
    // gives "file".
    if (colon != std::string::npos && colon > 0) return path.substr(colon + 1);
    return path;
}

int replace_text(std::string& text, const std::string& old_text, const std::string& new_text) {
    if (old_text.empty()) return 0;
    int count = 0;
    // Searching resumes after the inserted text, so a replacement containing the old text cannot
    // loop. For example, "a" to "aa" in "aa" gives "aaaa" and a count of 2.
    for (std::size_t at = text.find(old_text); at != std::string::npos; at = text.find(old_text, at + new_text.size())) {
        text.replace(at, old_text.size(), new_text);
        ++count;
    }
    return count;
}

std::string escape_bad_chars(const std::string& text) {
    if (looks_escaped(text)) return text;
    if (text.find_first_not_of(safe_characters) == std::string::npos) return text;
    std::string out;
    for (char c : text) {
        // strchr also matches the terminating NUL, hence the extra test, which sends a NUL byte to
        // the escaped form "% 0".
        if (std::strchr(safe_characters, c) && c != '\0') out += c;
        else out += format_text("%%%2x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string unescape_bad_chars(const std::string& text) {
    if (text.find('%') == std::string::npos) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // strtoul skips the leading blank that "%2x" produces, so "% 9" reads as 9.
        std::string hex = text.substr(i + 1, 2);
        auto byte = static_cast<unsigned char>(std::strtoul(hex.c_str(), nullptr, 16));
        // A pair that decodes to 0, including one that is not hex, is dropped. A "%" near the end
        // consumes whatever one or two characters remain.
        if (byte != 0) out += static_cast<char>(byte);
        i += 1 + hex.size();
    }
    return out;
}

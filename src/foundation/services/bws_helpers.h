// Small services that many areas share: colour texts, the clipboard, the message box,
// system texts, path and file-name helpers, escaping of characters that are not safe in
// names, and the support information block.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

using COLORREF = uint32_t;

// "#RRGGBB" read as one hex number (so "#FF0000" is 0xFF0000, blue as a COLORREF), or up
// to three comma-separated numbers red, green, blue.
COLORREF parse_color_text(const std::string& text);
std::string format_rgb_text(COLORREF color);

// Puts the text on the clipboard; false (with an error report) when that failed, and
// false without a report for an empty text, which leaves the clipboard unchanged.
bool copy_to_clipboard(const std::string& text);
// The platform's message box; without an owner it is system-modal. Answers the button id.
int do_message_box(const std::string& text, const std::string& caption, unsigned type, ui::Hwnd owner = 0);

// The system's name, release and build, in the form "Linux 6.1.0 Build: #1 SMP ...".
std::string get_windows_version();
std::string get_clock_text();
// "RC: <label>: left,top right,bottom size: width x height" for traces.
std::string format_rect_text(const ui::Rect& rect, const std::string& label);

// "\" becomes "/" and doubled separators after the first character become one, so a
// leading "//" of a network path survives.
void normalize_path(std::string& path);
// The last component of a path.
std::string get_file_name(const std::string& path);
int replace_text(std::string& text, const std::string& old_text, const std::string& new_text);
// Without the blanks, tabs and line ends at either end.
std::string trim_text(const std::string& text);

// Bytes outside [A-Za-z0-9_-] as "%" and two hex digits ("%2x": byte 9 is "% 9").
std::string escape_bad_chars(const std::string& text);
std::string unescape_bad_chars(const std::string& text);

// The block of "     #Key: 'value'" lines (CR LF each) that support requests carry.
std::string get_support_information();

// In-memory dialog templates in the documented byte layout (DLGTEMPLATE with its
// DLGITEMTEMPLATE entries, and the extended DLGTEMPLATEEX form), little-endian UTF-16
// texts, items aligned on four bytes. Dialog units become pixels through the base units
// of the template's font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/core/fonts.h"
#include "platform/win/win_types.h"

namespace ui {

struct dialog_item_template {
    std::string class_name;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or any class
    std::string text;
    uint32_t style = 0, exstyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
};

struct dialog_template {
    uint32_t style = 0, exstyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, class_name, title;
    uint16_t point_size = 0;  // with DS_SETFONT
    std::string face;
    std::vector<dialog_item_template> items;
};

// The DLGTEMPLATE bytes; item classes of the six standard controls are written as atoms.
std::vector<uint8_t> build_dialog_template(const dialog_template& tpl);
// Reads either layout; none when the bytes end early or hold no template.
std::optional<dialog_template> parse_dialog_template(const uint8_t* bytes, size_t size);

struct base_units {
    int cx = 0, cy = 0;
};
// The template font's base units at the screen's DPI; without DS_SETFONT the system font's.
base_units template_base_units(const dialog_template& tpl);
Rect map_dialog_units(const Rect& units, base_units base);

std::u16string utf8_to_utf16(const std::string& text);
std::string utf16_to_utf8(const std::u16string& text);

}  // namespace ui

// Fonts of the window layer. Every face is drawn with the built-in fixed-pitch font, so
// text metrics are the same on every machine: a font is its cell size, taken from the
// requested height (LOGFONT rules: negative = character height, positive = cell height).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

namespace ui {

using Hfont = uint32_t;

struct font_spec {
    std::string face = "MS Shell Dlg";
    int height = 0;  // LOGFONT lfHeight
    int weight = 400;
    bool italic = false;
    bool underline = false;
};

struct text_size {
    int cx = 0, cy = 0;
};

Hfont create_font(const font_spec& spec);
// A font of `points` at the screen's DPI (as a template's DS_SETFONT asks for).
Hfont create_point_font(const std::string& face, int points);
bool delete_font(Hfont font);
font_spec font_of(Hfont font);
// The font windows use when nobody set one (DEFAULT_GUI_FONT: 8 points).
Hfont default_gui_font();

// Character cell of a font; of font 0 the default font's.
text_size font_cell(Hfont font);
// Cell of the built-in font for a LOGFONT height.
text_size cell_for_height(int height);
int height_for_points(int points, int dpi);  // the negative LOGFONT height

// Lines break at "\n" (a "\r" before it is dropped); width of the widest line.
text_size measure_text(Hfont font, const std::string& text);

}  // namespace ui

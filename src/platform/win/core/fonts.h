// Fonts of the window layer: a font handle keeps the LOGFONT it was made from; drawing and
// measuring go to the outline font that best matches it (see gfx/text_font.h). Metrics follow
// the platform's rules: extents from the glyphs' advances, a font's height is its cell
// height, and its average character width is the one dialog base units are made of.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/text_font.h"
#include "platform/win/font_state.h"
#include "platform/win/win_types.h"

namespace ui {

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
// The font a new device context starts with (SYSTEM_FONT: bold, a 16-pixel cell).
Hfont system_font();

// What draws a font's text.
gfx::font_face drawing_face(const font_spec& spec);

// Average character width and height (tmHeight) of a font; of font 0 the default font's.
// The width is the platform's: the extent of "A".."Z" "a".."z" over 26, plus 1, halved.
text_size font_cell(Hfont font);
text_size font_cell_of(const font_spec& spec);
int height_for_points(int points, int dpi);  // the negative LOGFONT height

// Lines break at "\n" (a "\r" before it is dropped); width of the widest line.
text_size measure_text(Hfont font, const std::string& text);

}  // namespace ui

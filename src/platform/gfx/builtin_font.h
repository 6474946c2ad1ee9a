// The built-in fixed-pitch bitmap font: printable ASCII designed on a 6 x 13 cell (a 5 x 7
// body with two rows of descenders), drawn at any cell size by nearest-pixel scaling.
// Other characters show as a small box. Every machine draws the same pixels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/geometry.h"
#include "platform/gfx/raster.h"

namespace gfx {

struct font_face {
    int cell_width = 6;
    int cell_height = 13;
    bool bold = false;
    bool underline = false;
};

// Characters (UTF-8 code points) of a text; a line's width is this times the cell width.
int character_count(const std::string& text);

// Draws one line of text with its cell's top-left corner at (x, y), only inside `clip`.
void draw_builtin_text(raster& target, int x, int y, const std::string& text, const font_face& face, Color color,
                       const rect& clip);

}  // namespace gfx

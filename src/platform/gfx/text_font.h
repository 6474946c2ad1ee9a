// Fonts for drawing and measuring text. A face is asked for as a LOGFONT describes it; the
// machine's best matching outline font answers (fontconfig, FreeType, HarfBuzz), or the
// built-in bitmap font when no outline font can be loaded. LUMIVANE_FONT_FILE names one font
// file that serves every face (bold and italic drawn from it), so pictures and layouts come
// out the same on every machine.
#pragma once

#include <string>

#include "platform/gfx/geometry.h"
#include "platform/gfx/raster.h"

namespace gfx {

struct font_face {
    std::string name = "MS Shell Dlg";
    int height = 0;  // LOGFONT lfHeight: negative = character height, positive = cell height, 0 = 8 points
    int weight = 400;
    bool italic = false;
    bool underline = false;
    auto operator<=>(const font_face&) const = default;
};

// The character height in pixels that a LOGFONT height of 0 stands for (8 points at 96 DPI).
constexpr int default_character_height = 11;

class text_font {
public:
    virtual ~text_font() = default;
    // Cell height of a line (ascent + descent) and the baseline's distance from its top.
    virtual int height() const = 0;
    virtual int ascent() const = 0;
    // Pixel advance of one line of UTF-8 text (no line breaks in it).
    virtual int advance(const std::string& text) const = 0;
    // Draws one line with the top-left of its cell at (x, y), only inside `clip`; an
    // underlined face underlines it.
    virtual void draw(raster& target, int x, int y, const std::string& text, Color color, const rect& clip) const = 0;
    // Row of an underline, from the top of the cell.
    virtual int underline_row() const = 0;
};

// The font for a face; fonts are kept, so the answer stays valid for the process.
const text_font& font_for(const font_face& face);

}  // namespace gfx

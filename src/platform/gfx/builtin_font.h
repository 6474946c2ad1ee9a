// The built-in fixed-pitch bitmap font, the fallback when no outline font can be loaded:
// printable ASCII designed on a 6 x 13 cell (a 5 x 7 body with two rows of descenders),
// drawn at any cell size by nearest-pixel scaling. Other characters show as a small box.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/text_font.h"
#include "platform/gfx/utf8_text.h"

namespace gfx {

class builtin_font final : public text_font {
public:
    // A cell for the face's LOGFONT height: 6 x 13 at 8 points and 96 DPI (11 pixels of
    // character height plus two of leading), other sizes in its proportions.
    explicit builtin_font(const font_face& face);

    int height() const override { return cell_height_; }
    int ascent() const override;
    int advance(const std::string& text) const override { return character_count(text) * cell_width_; }
    void draw(raster& target, int x, int y, const std::string& text, Color color, const rect& clip) const override;
    int underline_row() const override;

private:
    int cell_width_, cell_height_;
    bool bold_, underline_;
};

}  // namespace gfx

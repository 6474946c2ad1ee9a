// A multi-line edit box draws a tab character as the gap to the next tab stop, as the
// platform's edit boxes do: a stop every 32 dialog units of its font (eight average
// characters), counted from where the row starts. Internal to the window layer.
#pragma once

#include <string>

#include "platform/gfx/text_font.h"

namespace ui {

// A row's text measured and drawn with its tabs reaching the next stop; the font it stands
// on must outlive it.
class tab_stop_font final : public gfx::text_font {
public:
    // With `stop_width` 0 tabs are what the font makes of them.
    tab_stop_font(const gfx::text_font& base, int stop_width) : base_(base), stop_width_(stop_width) {}

    int height() const override { return base_.height(); }
    int ascent() const override { return base_.ascent(); }
    int advance(const std::string& text) const override;
    void draw(gfx::raster& target, int x, int y, const std::string& text, gfx::Color color,
              const gfx::rect& clip) const override;
    int underline_row() const override { return base_.underline_row(); }

private:
    template <class Run>
    int walk(const std::string& text, Run run) const;

    const gfx::text_font& base_;
    int stop_width_;
};

// Where the stops of a font with that average character width stand apart.
constexpr int tab_stop_width(int average_char_width) { return 8 * average_char_width; }

}  // namespace ui

/*
 * Fonts here are only table entries: each handle from the layer's font counter maps to the
 * font_spec it was made with, and every font measures as a cell of the built-in fixed-pitch font,
 * scaled from the spec's height. The default GUI font is made on first use and then reused.
 * Unknown handles and handle 0 measure as that default font.
 */
#include "platform/win/fonts.h"

#include <algorithm>
#include <map>

#include "platform/win/metrics.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

detail::font_table& table() { return detail::layer().fonts; }

int mul_div(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    // Rounds half away from zero, so a negative product rounds the same way as a positive one: 8 *
    // 96 / 72 is (768 + 36) / 72 = 11.
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

Hfont create_font(const font_spec& spec) {
    Hfont h = detail::layer().next.font++;
    table().fonts[h] = spec;
    return h;
}

// Negative, so the height is read as character height: 8 points at 96 DPI gives -11.
int height_for_points(int points, int dpi) { return -mul_div(points, dpi, 72); }

Hfont create_point_font(const std::string& face, int points) {
    font_spec spec;
    spec.face = face;
    spec.height = height_for_points(points, screen().dpi);
    return create_font(spec);
}

// The default GUI font can never be deleted. An unknown handle also returns false.
bool delete_font(Hfont font) { return font != table().gui && table().fonts.erase(font) != 0; }


font_spec font_of(Hfont font) {
    auto it = table().fonts.find(font);
    // A handle not in the table reads as the default GUI font's spec.
    return it == table().fonts.end() ? font_of(default_gui_font()) : it->second;
}

Hfont default_gui_font() {
    detail::font_table& t = table();
    if (!t.gui) {
        font_spec spec;
        spec.height = height_for_points(8, 96);
        t.gui = create_font(spec);
    }
    return t.gui;
}

// The built-in font is 6 x 13 at 8 points and 96 DPI (11 pixels of character height plus
// two of leading); other sizes keep its proportions.
text_size cell_for_height(int height) {
    // Negative heights add two pixels of leading, and 0 means the built-in 13. For example, -11
    // gives cy 13 and cx (78 + 6) / 13 = 6, while -20 gives cy 22 and cx 10.
    int cy = height < 0 ? -height + 2 : height > 0 ? height : 13;
    cy = std::max(cy, 6);
    return {std::max(3, (cy * 6 + 6) / 13), cy};
}

text_size font_cell(Hfont font) { return cell_for_height(font_of(font ? font : default_gui_font()).height); }

text_size measure_text(Hfont font, const std::string& text) {
    text_size cell = font_cell(font);
    int lines = 1, widest = 0, current = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // A "\r" just before "\n" is skipped, so it adds no width. A lone "\r" counts as a
        // character.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        widest = std::max(widest, ++current);
    }
    return {widest * cell.cx, lines * cell.cy};
}

}  // namespace ui

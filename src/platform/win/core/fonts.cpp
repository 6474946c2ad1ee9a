/*
 * Maps font handles to the specs they were made from and derives sizes from the outline font
 * matched to a spec. The GUI and system fonts are made on first request and refuse deletion.
 * Unknown handles fall back to the GUI font's spec. Average widths are cached per matched font,
 * keyed by its address.
 */
#include "platform/win/core/fonts.h"

#include <algorithm>

#include "platform/win/core/metrics.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

detail::font_table& table() { return detail::layer().fonts; }

int mul_div(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    // Rounds half away from zero; 8 points at 96 dpi gives (768 + 36) / 72 = 11, so the height is
    // -11.
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

Hfont create_font(const font_spec& spec) {
    Hfont h = detail::layer().next.font++;
    table().fonts[h] = spec;
    return h;
}

int height_for_points(int points, int dpi) { return -mul_div(points, dpi, 72); }

Hfont create_point_font(const std::string& face, int points) {
    font_spec spec;
    spec.face = face;
    spec.height = height_for_points(points, screen().dpi);
    return create_font(spec);
}

bool delete_font(Hfont font) {
    return font != table().gui && font != table().system && table().fonts.erase(font) != 0;
}


font_spec font_of(Hfont font) {
    auto it = table().fonts.find(font);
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

Hfont system_font() {
    detail::font_table& t = table();
    if (!t.system) t.system = create_font({"System", 16, 700});
    return t.system;
}

gfx::font_face drawing_face(const font_spec& spec) {
    return {spec.face, spec.height, spec.weight, spec.italic, spec.underline};
}

text_size font_cell_of(const font_spec& spec) {
    const gfx::text_font& font = gfx::font_for(drawing_face(spec));
    auto [it, fresh] = table().average_widths.try_emplace(&font);
    // Worked out once per font: an advance of 520 over the 52 letters gives (20 + 1) / 2 = 10.
    if (fresh) it->second = (font.advance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    return {it->second, font.height()};
}

text_size font_cell(Hfont font) { return font_cell_of(font_of(font ? font : default_gui_font())); }

text_size measure_text(Hfont font, const std::string& text) {
    const gfx::text_font& f = gfx::font_for(drawing_face(font_of(font ? font : default_gui_font())));
    int lines = 1, widest = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a \r that precedes a \n is dropped; a \r ending the last line is measured.
        if (!line.empty() && line.back() == '\r' && end != std::string::npos) line.pop_back();
        widest = std::max(widest, f.advance(line));
        if (end == std::string::npos) break;
        ++lines;
        start = end + 1;
    }
    // Empty text still counts as one line, so its height is one font height.
    return {widest, lines * f.height()};
}

}  // namespace ui

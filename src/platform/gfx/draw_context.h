// A drawing context over a raster, in the manner of a GDI device context: a logical
// origin, a clipping rectangle, text and background colours, a font; fills,
// frames, lines, 3D rectangles, text, and blits (copy, stretch and mirror, alpha blend,
// transparent colour). Colours are COLORREF values (0x00BBGGRR).
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/text_font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/pixel_view.h"
#include "platform/gfx/raster.h"

namespace gfx {

// DrawText flags, with the Windows numbers.
constexpr unsigned DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                   DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                   DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;

class draw_context {
public:
    explicit draw_context(raster& target);

    raster& target() { return target_; }
    // Logical (0, 0) in raster pixels.
    void set_origin(point origin) { origin_ = origin; }
    point origin() const { return origin_; }
    // Clipping in logical coordinates; always inside the raster.
    void set_clip(const rect& logical);
    void intersect_clip(const rect& logical);
    rect clip() const;

    void set_text_color(Color c) { text_color_ = c; }
    Color text_color() const { return text_color_; }
    void set_background(Color c) { background_ = c; }
    Color background() const { return background_; }
    void set_transparent_background(bool transparent) { transparent_ = transparent; }
    void set_font(const font_face& face) {
        font_ = face;
        drawing_font_ = nullptr;
    }
    const font_face& font() const { return font_; }
    const text_font& drawing_font() const;
    int line_height() const { return drawing_font().height(); }

    void set_pixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    void fill_rect(const rect& r, Color c);
    void frame_rect(const rect& r, Color c);  // one pixel inside r
    void draw_3d_rect(const rect& r, Color top_left, Color bottom_right);
    // From a up to, not including, b.
    void line(point a, point b, Color c);
    void focus_rect(const rect& r);  // dotted, every other pixel

    // One line at (x, y) in the text colour, on the background colour unless transparent;
    // in the context's font or in the one given.
    void text_out(int x, int y, const std::string& text);
    void text_out(int x, int y, const std::string& text, const text_font& font);
    // DrawText: lines at "\n" (and at blanks with DT_WORDBREAK), '&' marks a mnemonic
    // unless DT_NOPREFIX; with DT_CALCRECT only measures, setting r's right and bottom.
    // Answers the height of the text.
    int draw_text(rect& r, const std::string& text, unsigned flags);
    int text_width(const std::string& text) const;

    // Copies src_rect of src to dst_rect; a negative destination width or height mirrors.
    void stretch_blt(const rect& dst, const pixel_view& src, const rect& src_rect);
    void stretch_blt(const rect& dst, const raster& src, const rect& src_rect) { stretch_blt(dst, view_of(src), src_rect); }
    void bit_blt(int x, int y, const pixel_view& src);
    void bit_blt(int x, int y, const raster& src) { bit_blt(x, y, view_of(src)); }
    // Blends with the constant alpha (0-255) and, when asked, the source's own alpha.
    void alpha_blend(const rect& dst, const raster& src, const rect& src_rect, int constant_alpha,
                     bool per_pixel_alpha);
    // Copies every source pixel but those of the transparent colour.
    void transparent_blt(const rect& dst, const raster& src, const rect& src_rect, Color transparent);

private:
    template <class Fn>
    void blit(const rect& dst, const pixel_view& src, const rect& src_rect, Fn put);
    void plot_device(int x, int y, Color c);

    raster& target_;
    point origin_;
    rect clip_;  // device coordinates
    Color text_color_ = 0;
    Color background_ = 0xFFFFFF;
    bool transparent_ = false;
    font_face font_;
    mutable const text_font* drawing_font_ = nullptr;
};

// The lines DT_WORDBREAK makes of one line of text: each [begin, end) in bytes of `line`,
// fitting `width` pixels where it can (a word longer than a line is cut); the blank at a
// break belongs to neither side, blanks that begin the line stay.
struct text_piece {
    size_t begin = 0, end = 0;
};
std::vector<text_piece> word_break(const std::string& line, int width, const text_font& font);

// A colour between two, t from 0 (a) to 255 (b).
Color mix(Color a, Color b, int t);

// The text a person reads where a control or menu shows `text`: '&' marks the mnemonic,
// "&&" is one '&'.
std::string without_prefix_marks(const std::string& text);
// The character that '&' marks in `text`, upper-cased where it is a letter; 0 when none.
char mnemonic_of(const std::string& text);

}  // namespace gfx

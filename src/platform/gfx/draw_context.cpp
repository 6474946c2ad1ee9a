/*
 * Draws into a BGRA raster in the manner of a desktop device context. Callers give logical
 * coordinates, which are shifted by an origin and clipped to a device rectangle that always stays
 * inside the raster. Every pixel write is checked against that clip, and every write sets alpha to
 * 255. Text is split into lines and, on request, word-wrapped by binary search on the font's
 * advance. The text also loses its '&' prefix marks, which can leave a mnemonic to underline. The
 * blit functions share one nearest-pixel stretch loop and differ only in how a source pixel is put
 * onto the target.
 */
#include "platform/gfx/draw_context.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gfx {
namespace {

Color read(const raster& r, int x, int y) {
    const uint8_t* p = r.at(x, y);
    // The raster stores blue, green, red, in that order, while rgb takes red, green, blue.
    return rgb(p[2], p[1], p[0]);
}

struct text_line {
    std::string text;
    size_t underline = std::string::npos;  // byte offset of the mnemonic character
};

// Removes the prefix marks: "&x" underlines x, "&&" is one '&'.
text_line strip_prefix(const std::string& s) {
    text_line out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "&x" keeps x and marks it for underlining, but only the first such mark counts. "&&"
        // keeps one '&', and a lone '&' at the end is dropped. For example, "&File" gives "File"
        // with underline 0, and "A&&B" gives "A&B".
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&' && out.underline == std::string::npos) out.underline = out.text.size();
        } else if (s[i] == '&') {
            continue;
        }
        out.text += s[i];
    }
    return out;
}

std::vector<std::string> split_lines(const std::string& text, bool single_line) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A CR LF pair breaks the line once. In single-line mode every break is dropped, so the
        // lines run together.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if ((c == '\n' || c == '\r') && !single_line) lines.emplace_back();
        else if (c != '\n' && c != '\r') lines.back() += c;
    }
    return lines;
}

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool starts_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Byte offset after the character that starts at `at`.
size_t character_end(const std::string& s, size_t at) {
    do ++at;
    while (at < s.size() && !starts_character(s[at]));
    return at;
}

// End of the longest run of whole characters from `start` that fits `width` pixels; at
// least one character.
size_t fitting_end(const std::string& line, size_t start, int width, const text_font& font) {
    // The start must lie inside the line, so ends is never empty. The binary search finds the last
    // end whose prefix fits. If nothing fits, lo stays 0, so the first character is still taken.
    std::vector<size_t> ends;
    for (size_t i = character_end(line, start); i <= line.size(); i = character_end(line, i)) {
        ends.push_back(i);
        if (i == line.size()) break;
    }
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
        // Rounding mid up lets lo = mid move forward, so the loop always ends.
        size_t mid = (lo + hi + 1) / 2;
        if (font.advance(line.substr(start, ends[mid] - start)) <= width) lo = mid;
        else hi = mid - 1;
    }
    return ends[lo];
}

std::vector<std::string> wrap(const std::string& line, int width, const text_font& font) {
    std::vector<std::string> out;
    for (const text_piece& piece : word_break(line, width, font)) out.push_back(line.substr(piece.begin, piece.end - piece.begin));
    return out;
}

}  // namespace

// While the rest of the line is too wide, it breaks at the last space at or before the fitting
// end, and the space itself is dropped. For example, in "ab cd" where "ab c" fits, fit is 4 and
// the space is at 2, so the pieces are [0,2) then "cd" from 3.
std::vector<text_piece> word_break(const std::string& line, int width, const text_font& font) {
    std::vector<text_piece> out;
    size_t start = 0;
    while (start < line.size() && font.advance(line.substr(start)) > width) {
        size_t fit = fitting_end(line, start, width, font);
        size_t indent = line.find_first_not_of(' ', start);
        size_t brk = line.rfind(' ', fit);
        // With no space after the start, or only the leading indentation's spaces, the piece is
        // cut at the fitting end instead, even inside a word.
        if (brk == std::string::npos || brk < start || indent == std::string::npos || brk <= indent) {
            out.push_back({start, fit});
            start = fit;
            continue;
        }
        out.push_back({start, brk});
        start = brk + 1;
    }
    // The remainder is always added, so an empty line still gives one empty piece.
    out.push_back({start, line.size()});
    return out;
}

std::string without_prefix_marks(const std::string& text) { return strip_prefix(text).text; }

char mnemonic_of(const std::string& text) {
    const text_line line = strip_prefix(text);
    if (line.underline == std::string::npos) return 0;
    const char c = line.text[line.underline];
    // Only ASCII lowercase is raised; any other byte is answered as it stands.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

Color mix(Color a, Color b, int t) {
    auto channel = [&](int shift) {
        int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        // A t of 0 gives a and 255 gives b, rounded to nearest. For example, 0 and 255 at t 128
        // gives (32640+127)/255 = 128. Bits above 23 of either colour are dropped.
        return static_cast<Color>((x * (255 - t) + y * t + 127) / 255) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

draw_context::draw_context(raster& target) : target_(target), clip_{0, 0, target.width, target.height} {}

void draw_context::set_clip(const rect& logical) {
    // set_clip replaces the clip and cuts it to the raster, while intersect_clip can only narrow
    // it. Together these keep clip_ inside the raster, which is what lets plot_device check the
    // clip alone.
    clip_ = logical.offset(origin_.x, origin_.y).intersect({0, 0, target_.width, target_.height});
}

void draw_context::intersect_clip(const rect& logical) { clip_ = clip_.intersect(logical.offset(origin_.x, origin_.y)); }

rect draw_context::clip() const { return clip_.offset(-origin_.x, -origin_.y); }

void draw_context::plot_device(int x, int y, Color c) {
    if (!clip_.contains(x, y)) return;
    uint8_t* p = target_.at(x, y);
    p[0] = blue_of(c);
    p[1] = green_of(c);
    p[2] = red_of(c);
    p[3] = 255;
}

void draw_context::set_pixel(int x, int y, Color c) { plot_device(x + origin_.x, y + origin_.y, c); }

Color draw_context::pixel(int x, int y) const {
    x += origin_.x;
    y += origin_.y;
    // Reads are bounded by the raster, not the clip; outside it, black (0) is answered.
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height) return 0;
    return read(target_, x, y);
}

void draw_context::fill_rect(const rect& r, Color c) {
    rect d = r.offset(origin_.x, origin_.y).intersect(clip_);
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) plot_device(x, y, c);
}

void draw_context::frame_rect(const rect& r, Color c) {
    if (r.empty()) return;
    // Four one-pixel edges; the corners are drawn twice, with the same colour.
    fill_rect({r.left, r.top, r.right, r.top + 1}, c);
    fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    fill_rect({r.left, r.top, r.left + 1, r.bottom}, c);
    fill_rect({r.right - 1, r.top, r.right, r.bottom}, c);
}

void draw_context::draw_3d_rect(const rect& r, Color top_left, Color bottom_right) {
    if (r.empty()) return;
    // The top and left edges stop one pixel short, so the bottom-right colour owns the top-right
    // and bottom-left corners.
    fill_rect({r.left, r.top, r.right - 1, r.top + 1}, top_left);
    fill_rect({r.left, r.top, r.left + 1, r.bottom - 1}, top_left);
    fill_rect({r.right - 1, r.top, r.right, r.bottom}, bottom_right);
    fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
}

void draw_context::line(point a, point b, Color c) {
    // Integer line stepping with a combined error term. The loop stops on reaching b, so the end
    // point itself is never plotted, and a == b draws nothing.
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1, err = dx + dy;
    for (int x = a.x, y = a.y; x != b.x || y != b.y;) {
        set_pixel(x, y, c);
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

void draw_context::focus_rect(const rect& r) {
    // Every other pixel, counted from the rectangle's corner, is set to black (0) on each edge.
    for (int x = r.left; x < r.right; ++x) {
        if ((x - r.left) % 2 == 0) set_pixel(x, r.top, 0), set_pixel(x, r.bottom - 1, 0);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        if ((y - r.top) % 2 == 0) set_pixel(r.left, y, 0), set_pixel(r.right - 1, y, 0);
    }
}

const text_font& draw_context::drawing_font() const {
    // The font is looked up once and then the pointer is reused.
    if (!drawing_font_) drawing_font_ = &font_for(font_);
    return *drawing_font_;
}

int draw_context::text_width(const std::string& text) const { return drawing_font().advance(text); }

void draw_context::text_out(int x, int y, const std::string& text) { text_out(x, y, text, drawing_font()); }

void draw_context::text_out(int x, int y, const std::string& text, const text_font& font) {
    // In opaque mode, the box covered by the text's advance and the font's height is filled with
    // the background first.
    if (!transparent_) fill_rect({x, y, x + font.advance(text), y + font.height()}, background_);
    font.draw(target_, x + origin_.x, y + origin_.y, text, text_color_, clip_);
}

int draw_context::draw_text(rect& r, const std::string& text, unsigned flags) {
    const text_font& f = drawing_font();
    const int line_h = f.height();
    bool single = (flags & DT_SINGLELINE) != 0;
    std::vector<text_line> lines;
    for (const std::string& raw : split_lines(text, single)) {
        // Lines are wrapped to the rectangle's width, at least 1 pixel, so a zero-width rectangle
        // still breaks per character.
        std::vector<std::string> segments = (flags & DT_WORDBREAK) && !single ? wrap(raw, std::max(1, r.width()), f)
                                                                           : std::vector<std::string>{raw};
        for (const std::string& segment : segments)
            lines.push_back((flags & DT_NOPREFIX) ? text_line{segment} : strip_prefix(segment));
    }
    int widest = 0;
    for (const text_line& l : lines) widest = std::max(widest, f.advance(l.text));
    int height = static_cast<int>(lines.size()) * line_h;
    // Only measures: r takes the widest line and total height, and nothing is drawn.
    if (flags & DT_CALCRECT) {
        r.right = r.left + widest;
        r.bottom = r.top + height;
        return height;
    }
    // The caller's clip is saved and restored, so narrowing to r lasts only for this call.
    rect saved = clip_;
    if (!(flags & DT_NOCLIP)) intersect_clip(r);
    int y = r.top;
    // Vertical centring and bottom alignment apply only to a single line; several lines always
    // start at the top.
    if (single && (flags & DT_VCENTER)) y = r.top + (r.height() - line_h) / 2;
    else if (single && (flags & DT_BOTTOM)) y = r.bottom - line_h;
    for (const text_line& l : lines) {
        int w = f.advance(l.text);
        int x = (flags & DT_CENTER) ? r.left + (r.width() - w) / 2 : (flags & DT_RIGHT) ? r.right - w : r.left;
        text_out(x, y, l.text);
        if (l.underline != std::string::npos) {
            // The underline runs under the mnemonic character from its start to one pixel before
            // its end, and is at least one pixel wide.
            int ux = x + f.advance(l.text.substr(0, l.underline));
            int ux_end = x + f.advance(l.text.substr(0, character_end(l.text, l.underline)));
            int uy = y + f.underline_row();
            fill_rect({ux, uy, std::max(ux + 1, ux_end - 1), uy + 1}, text_color_);
        }
        y += line_h;
    }
    clip_ = saved;
    return height;
}

template <class Fn>
void draw_context::blit(const rect& dst, const pixel_view& src, const rect& src_rect, Fn put) {
    if (src.empty() || dst.width() == 0 || dst.height() == 0 || src_rect.width() == 0 || src_rect.height() == 0) return;
    // A negative width or height mirrors: walk the destination from its other edge.
    int w = std::abs(dst.width()), h = std::abs(dst.height());
    int x0 = std::min(dst.left, dst.right), y0 = std::min(dst.top, dst.bottom);
    bool flip_x = dst.width() < 0, flip_y = dst.height() < 0;
    for (int y = 0; y < h; ++y) {
        int sy = src_rect.top + (flip_y ? h - 1 - y : y) * src_rect.height() / h;
        for (int x = 0; x < w; ++x) {
            int sx = src_rect.left + (flip_x ? w - 1 - x : x) * src_rect.width() / w;
            // Source pixels outside the view are skipped, leaving the target as it was.
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            int dx = x0 + x + origin_.x, dy = y0 + y + origin_.y;
            if (!clip_.contains(dx, dy)) continue;
            uint8_t pixel[4];
            src.read(sx, sy, pixel);
            put(target_.at(dx, dy), pixel);
        }
    }
}

void draw_context::stretch_blt(const rect& dst, const pixel_view& src, const rect& src_rect) {
    blit(dst, src, src_rect, [](uint8_t* d, const uint8_t* s) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
    });
}

void draw_context::bit_blt(int x, int y, const pixel_view& src) {
    // A one-to-one stretch_blt of the whole view.
    stretch_blt({x, y, x + src.width, y + src.height}, src, {0, 0, src.width, src.height});
}

void draw_context::alpha_blend(const rect& dst, const raster& src, const rect& src_rect, int constant_alpha,
                               bool per_pixel_alpha) {
    int ca = std::clamp(constant_alpha, 0, 255);
    blit(dst, view_of(src), src_rect, [&](uint8_t* d, const uint8_t* s) {
        // Per-pixel alpha is scaled by the constant alpha; for example, a source alpha of 128 with
        // a constant of 255 gives 128.
        int a = per_pixel_alpha ? s[3] * ca / 255 : ca;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * a + d[k] * (255 - a) + 127) / 255);
        d[3] = 255;
    });
}

void draw_context::transparent_blt(const rect& dst, const raster& src, const rect& src_rect, Color transparent) {
    blit(dst, view_of(src), src_rect, [&](uint8_t* d, const uint8_t* s) {
        // Only the low 24 bits of the key colour are compared, so its top byte does not matter.
        if (rgb(s[2], s[1], s[0]) == (transparent & 0xFFFFFF)) return;
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
    });
}

}  // namespace gfx

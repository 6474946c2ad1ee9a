/*
 * Checks a drawing context by drawing into small rasters: blits, alpha blending and text
 * measuring. Each blit case copies the two-pixel red and blue source into a fresh six-pixel white
 * row and compares that row, read as letters by row_of, with the expected string. The alpha test
 * blends one half-transparent black pixel over white. The text cases measure with DT_CALCRECT and
 * state their expected extents through text_width, so they hold whatever the font's advances are.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/draw_context.h"

namespace {

// The colours of one row as letters: R red, B blue, W white, K black, ? anything else.
std::string row_of(const gfx::raster& r, int y) {
    std::string out;
    for (int x = 0; x < r.width; ++x) {
        const uint8_t* p = r.at(x, y);
        // The bytes are read as p[2], p[1], p[0] into rgb, so a raster stores each pixel blue
        // first.
        gfx::Color c = gfx::rgb(p[2], p[1], p[0]);
        out += c == gfx::rgb(255, 0, 0) ? 'R' : c == gfx::rgb(0, 0, 255) ? 'B' : c == gfx::rgb(255, 255, 255) ? 'W'
             : c == 0 ? 'K' : '?';
    }
    return out;
}

// Red at x 0 and blue at x 1, so the order and the run lengths of R and B in a target row show the
// direction and the scale of a copy.
gfx::raster red_blue() {
    gfx::raster src(2, 1);
    gfx::draw_context dc(src);
    dc.set_pixel(0, 0, gfx::rgb(255, 0, 0));
    dc.set_pixel(1, 0, gfx::rgb(0, 0, 255));
    return src;
}

}  // namespace

TEST(DrawingTest, Blits) {
    struct blit_case {
        const char* name;
        void (*draw)(gfx::draw_context&, const gfx::raster&);
        const char* row;
    };
    // Rects are left, top, right, bottom. In "stretch", 1..5 is four pixels wide, so each source
    // pixel covers two: WRRBBW. In "mirror", left 5 and right 1 reverse the copy. In
    // "transparent", red is the key colour, so only blue lands. In "clipped", the six-wide stretch
    // gives RRRBBB and the clip keeps x 2 and 3: R then B. In "origin", the offset 3 moves a copy
    // at 0 to x 3 and 4.
    const blit_case cases[] = {
        {"stretch", [](gfx::draw_context& dc, const gfx::raster& s) { dc.stretch_blt({1, 0, 5, 1}, s, {0, 0, 2, 1}); }, "WRRBBW"},
        {"mirror", [](gfx::draw_context& dc, const gfx::raster& s) { dc.stretch_blt({5, 0, 1, 1}, s, {0, 0, 2, 1}); }, "WBBRRW"},
        {"transparent", [](gfx::draw_context& dc, const gfx::raster& s) {
             dc.transparent_blt({0, 0, 2, 1}, s, {0, 0, 2, 1}, gfx::rgb(255, 0, 0));
         }, "WBWWWW"},
        {"clipped", [](gfx::draw_context& dc, const gfx::raster& s) {
             dc.set_clip({2, 0, 4, 1});
             dc.stretch_blt({0, 0, 6, 1}, s, {0, 0, 2, 1});
         }, "WWRBWW"},
        {"origin", [](gfx::draw_context& dc, const gfx::raster& s) {
             dc.set_origin({3, 0});
             dc.bit_blt(0, 0, s);
         }, "WWWRBW"},
    };
    gfx::raster src = red_blue();
    for (const blit_case& c : cases) {
        // A new target and context for each case, so a clip or an origin set by one case cannot
        // reach the next.
        gfx::raster dst(6, 1);
        gfx::draw_context dc(dst);
        // White first, so every pixel a case leaves untouched reads as W.
        dc.fill_rect({0, 0, 6, 1}, gfx::rgb(255, 255, 255));
        c.draw(dc, src);
        EXPECT_EQ(row_of(dst, 0), c.row) << c.name;
    }
}

TEST(DrawingTest, AlphaBlendMixesWithTheBackground) {
    gfx::raster src(1, 1, true);
    gfx::draw_context(src).set_pixel(0, 0, 0);
    // The alpha byte is written after set_pixel, so whatever alpha set_pixel stored is replaced by
    // 128.
    src.at(0, 0)[3] = 128;  // half transparent black
    gfx::raster dst(1, 1);
    gfx::draw_context dc(dst);
    dc.fill_rect({0, 0, 1, 1}, gfx::rgb(255, 255, 255));
    dc.alpha_blend({0, 0, 1, 1}, src, {0, 0, 1, 1}, 255, true);
    // White under black at alpha 128 gives 255 * (255 - 128) / 255 = 127 in each channel.
    EXPECT_EQ(dc.pixel(0, 0), gfx::rgb(127, 127, 127));
    dc.alpha_blend({0, 0, 1, 1}, src, {0, 0, 1, 1}, 0, false);  // constant alpha 0 changes nothing
    EXPECT_EQ(dc.pixel(0, 0), gfx::rgb(127, 127, 127));
}

// Extents come from the font's advances, so the cases say which text each extent is.
TEST(DrawingTest, TextLayout) {
    // The one-pixel raster only gives the context something to measure against.
    gfx::raster scratch(1, 1);
    gfx::draw_context dc(scratch);
    const int line = dc.line_height();
    auto width = [&](const char* text) { return dc.text_width(text); };
    struct text_case {
        const char* text;
        int width;
        unsigned flags;
        int right, lines;
    };
    const text_case cases[] = {
        {"&Name:", 200, gfx::DT_SINGLELINE, width("Name:"), 1},  // the mnemonic mark takes no room
        {"&Name:", 200, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX, width("&Name:"), 1},
        {"one\r\ntwo three", 200, 0, width("two three"), 2},
        {"one two three", width("one two") + 1, gfx::DT_WORDBREAK, width("one two"), 2},
        {"    indented text", width("    indented"), gfx::DT_WORDBREAK, width("    indented"), 2},  // the indent stays
        {"abcdefghijklmnop", width("abcdefgh"), gfx::DT_WORDBREAK, width("abcdefgh"), 2},     // a long word is cut
        {"caf\xc3\xa9", 200, 0, width("cafe"), 1},  // one accented letter, as wide as its plain one
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", width("\xc3\xa9\xc3\xa9"), gfx::DT_WORDBREAK, width("\xc3\xa9\xc3\xa9"), 3},  // cut between letters
    };
    for (const text_case& c : cases) {
        // Only the width is given; with DT_CALCRECT, draw_text sets r.right and r.bottom to the
        // laid-out extent, and bottom is checked as whole lines of line_height.
        gfx::rect r{0, 0, c.width, 0};
        dc.draw_text(r, c.text, c.flags | gfx::DT_CALCRECT);
        EXPECT_EQ(r.right, c.right) << c.text;
        EXPECT_EQ(r.bottom, c.lines * line) << c.text;
    }
    EXPECT_LT(width("iiii"), width("WWWW"));  // proportional
    // text_width measures the ampersand literally, unlike draw_text without DT_NOPREFIX.
    EXPECT_GT(width("&Name:"), width("Name:"));
}

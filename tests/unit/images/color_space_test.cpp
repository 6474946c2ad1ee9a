/*
 * Checks the conversions between RGB and an HSL form that packs lightness, saturation and hue into
 * one 32-bit value on a 0 to 255 scale. It also checks the hue helper and fitting a rectangle to a
 * source's aspect ratio.
 */
#include <gtest/gtest.h>

#include "imaging/bws_color_space.h"
#include "imaging/bws_fit_rect.h"

namespace {

// Packs lightness into the low byte, saturation into the next and hue into the third, the layout
// rgb_to_hsl returns. For example, hsl(128, 255, 85) is 0x55FF80.
uint32_t hsl(int l, int s, int h) { return static_cast<uint32_t>(l | s << 8 | h << 16); }

}  // namespace

TEST(ColorSpace, RgbToHslTable) {
    // The hue circle maps onto 0 to 255, so pure green is 85 and pure blue 170. Greys have zero
    // saturation and report hue 170.
    struct { int r, g, b; uint32_t expected; } cases[] = {
        {128, 128, 128, hsl(128, 0, 170)}, {255, 0, 0, hsl(128, 255, 0)}, {0, 255, 0, hsl(128, 255, 85)},
        {0, 0, 255, hsl(128, 255, 170)},   {0, 0, 0, hsl(0, 0, 170)},     {255, 255, 255, hsl(255, 0, 170)},
        // red is the maximum and blue above green: the hue wraps into the upper half
        {255, 0, 10, hsl(128, 255, 255)},  {100, 50, 25, hsl(63, 153, 14)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rgb_to_hsl(make_rgbquad(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b))),
                  c.expected)
            << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(colorref_to_hsl(0x0000FF), hsl(128, 255, 0));  // COLORREF red
}

TEST(ColorSpace, HslToRgbTable) {
    // Single precision leaves pure colours a step short: the conversion is lossy by design.
    struct { uint32_t hsl; RGBQUAD expected; } cases[] = {
        {hsl(128, 0, 99), make_rgbquad(128, 128, 128)}, {hsl(128, 255, 0), make_rgbquad(254, 1, 1)},
        {hsl(128, 255, 85), make_rgbquad(1, 254, 1)},   {hsl(128, 255, 170), make_rgbquad(1, 1, 254)},
        {hsl(0, 200, 40), make_rgbquad(0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(hsl_to_rgb(c.hsl), c.expected) << std::hex << c.hsl;
    // packed form: lightness in byte 2, hue in byte 0
    EXPECT_EQ(packed_hsl_to_rgb(0x80FF00u), make_rgbquad(254, 1, 1));
    EXPECT_EQ(colorref_to_rgbquad(0x00332211), 0x00112233u);
}

// Greys carry no hue, so any loss would show in lightness alone, and all 256 levels must come back
// unchanged.
TEST(ColorSpace, EveryGreySurvivesTheRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        RGBQUAD grey = make_rgbquad(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v));
        EXPECT_EQ(hsl_to_rgb(rgb_to_hsl(grey)), grey) << v;
    }
}

TEST(ColorSpace, HueToRgbWrapsOnce) {
    // A hue outside 0 to 360 is moved by one full turn, and at 30 degrees between 0 and 1 the
    // result is 0.5.
    EXPECT_DOUBLE_EQ(hue_to_rgb(0.0, 1.0, 390.0), 0.5);  // 390 - 360 = 30
    EXPECT_DOUBLE_EQ(hue_to_rgb(0.0, 1.0, -330.0), 0.5);
    // At 100 degrees the result is the upper bound, and at 300 it is the lower.
    EXPECT_DOUBLE_EQ(hue_to_rgb(0.2, 0.8, 100.0), 0.8);
    EXPECT_DOUBLE_EQ(hue_to_rgb(0.2, 0.8, 300.0), 0.2);
}

TEST(FitRect, Table) {
    struct { RECT target; const char* align; RECT expected; bool changed; } cases[] = {
        {{0, 0, 200, 100}, "", {50, 0, 150, 100}, true},
        {{0, 0, 200, 100}, "left", {0, 0, 100, 100}, true},
        {{0, 0, 200, 100}, "Left", {50, 0, 150, 100}, true},
        {{10, 10, 110, 310}, "left", {10, 110, 110, 210}, true},
        {{0, 0, 50, 50}, "", {0, 0, 50, 50}, false},
    };
    for (const auto& c : cases) {
        RECT r = c.target;
        EXPECT_EQ(fit_rect_to_aspect_ratio(r, {0, 0, 100, 100}, c.align), c.changed);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    RECT r{0, 0, 10, 10};
    // A source of zero width leaves nothing to fit and returns false.
    EXPECT_FALSE(fit_rect_to_aspect_ratio(r, {5, 5, 5, 20}, ""));
}

/*
 * Converts between RGB words and packed 8-bit HSL, with integer rounding on the way in and float
 * arithmetic on the way out. colorref_to_hsl swaps a COLORREF into an RGBQUAD before rgb_to_hsl;
 * hsl_to_rgb turns the bytes into degrees and fractions and builds each channel with hue_to_rgb at
 * hue plus 120, 0 and minus 120.
 */
#include "imaging/bws_color_space.h"

#include <algorithm>
#include <cmath>

#include "imaging/bws_image_numbers.h"

namespace {

constexpr uint32_t pack_hsl(int lightness, int saturation, int hue) {
    return static_cast<uint32_t>(static_cast<uint8_t>(lightness)) |
           static_cast<uint32_t>(static_cast<uint8_t>(saturation)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(hue)) << 16;
}

}  // namespace

uint32_t rgb_to_hsl(RGBQUAD rgb) {
    int r = rgbquad_red(rgb), g = rgbquad_green(rgb), b = rgbquad_blue(rgb);
    int max = std::max({r, g, b}), min = std::min({r, g, b});
    int d = max - min, s = max + min;
    // floor((max + min + 1) x 255 / 510): white gives floor(255.5) = 255 and black floor(0.5) = 0.
    int lightness = double_to_int(std::floor((s + 1) * 255 / 510.0));
    // Greys return before the divisions by d below, where d would be zero.
    if (max == min) return pack_hsl(lightness, 0, 170);

    // At or below the middle lightness the difference is divided by max + min, above it by 510 -
    // (max + min), both rounded.
    int saturation = lightness <= 127 ? double_to_int((d * 255 + s * 0.5) / s)
                                      : (d * 255 + (510 - s) / 2) / (510 - s);
    // Each sixth of the hue circle is 42 steps, with rounding by d / 2; the sectors start at 0, 85
    // and 170, thirds of 255.
    auto delta = [&](int x) { return ((max - x) * 42 + d / 2) / d; };
    int hue;
    // This branch can give a negative hue; pack_hsl keeps the low byte, so -10 is stored as 246.
    if (r == max)
        hue = double_to_int(((max - b) * 42.5 + d * 0.5) / d - ((max - g) * 42.5 + d * 0.5) / d);
    else if (g == max)
        hue = 85 + delta(r) - delta(b);
    else
        hue = 170 + delta(g) - delta(r);
    return pack_hsl(lightness, saturation, hue);
}

uint32_t colorref_to_hsl(COLORREF color) { return rgb_to_hsl(colorref_to_rgbquad(color)); }

double hue_to_rgb(double m1, double m2, double hue) {
    // One wrap is enough because hsl_to_rgb passes hues between -120 and 480.
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60) return m1 + (m2 - m1) * hue / 60;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

RGBQUAD hsl_to_rgb(uint32_t hsl) {
    float h = static_cast<float>(hsl >> 16 & 0xFF) * 360.0f / 255.0f;
    float s = static_cast<float>(hsl >> 8 & 0xFF) / 255.0f;
    float l = static_cast<float>(hsl & 0xFF) / 255.0f;
    if (s == 0.0f) {
        uint8_t v = double_to_channel(l * 255.0f);
        return make_rgbquad(v, v, v);
    }
    float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    float m1 = 2.0f * l - m2;
    uint8_t red = double_to_channel(hue_to_rgb(m1, m2, h + 120.0f) * 255);
    uint8_t green = double_to_channel(hue_to_rgb(m1, m2, h) * 255);
    uint8_t blue = double_to_channel(hue_to_rgb(m1, m2, h - 120.0f) * 255);
    return make_rgbquad(red, green, blue);
}

// The byte swap moves lightness from byte 2 to byte 0 and hue from byte 0 to byte 2, the layout
// hsl_to_rgb reads.
RGBQUAD packed_hsl_to_rgb(uint32_t word) { return hsl_to_rgb(colorref_to_rgbquad(word)); }

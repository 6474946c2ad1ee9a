// Colour words and the RGB <-> HSL conversion of the image operations. A COLORREF holds red
// in bits 0-7 and blue in bits 16-23; an RGBQUAD word holds blue in bits 0-7 and red in
// bits 16-23. Packed HSL: lightness in bits 0-7, saturation 8-15, hue 16-23, each 0..255
// (hue 255 = 360 degrees; the hue of a grey is 170). The conversion is lossy by design:
// greys survive a round trip, other colours may move by a step.
#pragma once

#include <cstdint>

using COLORREF = uint32_t;
using RGBQUAD = uint32_t;

constexpr RGBQUAD make_rgbquad(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<RGBQUAD>(blue) | static_cast<RGBQUAD>(green) << 8 | static_cast<RGBQUAD>(red) << 16;
}
constexpr uint8_t rgbquad_red(RGBQUAD q) { return static_cast<uint8_t>(q >> 16); }
constexpr uint8_t rgbquad_green(RGBQUAD q) { return static_cast<uint8_t>(q >> 8); }
constexpr uint8_t rgbquad_blue(RGBQUAD q) { return static_cast<uint8_t>(q); }

// Swaps bytes 0 and 2 and clears byte 3; the same swap turns an RGBQUAD into a COLORREF.
constexpr uint32_t colorref_to_rgbquad(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

uint32_t rgb_to_hsl(RGBQUAD rgb);
uint32_t colorref_to_hsl(COLORREF color);
RGBQUAD hsl_to_rgb(uint32_t hsl);
double hue_to_rgb(double m1, double m2, double hue);
// Takes lightness in byte 2 and hue in byte 0.
RGBQUAD packed_hsl_to_rgb(uint32_t word);

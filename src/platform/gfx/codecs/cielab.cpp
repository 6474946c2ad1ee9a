/*
 * Turns a CIE L*a*b* colour into 8-bit sRGB: the Lab values go to XYZ relative to the D65 white,
 * then through the XYZ-to-linear-sRGB matrix, and each channel is gamma-encoded.
 */
#include "platform/gfx/codecs/cielab.h"

#include <algorithm>
#include <cmath>

namespace gfx::codecs {

namespace {

constexpr double white_x = 0.95047, white_z = 1.08883;  // D65, Y = 1
constexpr double epsilon = 6.0 / 29.0;

double inverse_f(double t) { return t > epsilon ? t * t * t : 3 * epsilon * epsilon * (t - 4.0 / 29.0); }

uint8_t encode_srgb(double linear) {
    double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    // Channels outside 0..1, from colours sRGB cannot show, are clamped, so they become 0 or 255
    // rather than wrapping in the cast.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

srgb8 cielab_to_srgb(double lightness, double a, double b) {
    double fy = (lightness + 16) / 116;
    double x = white_x * inverse_f(fy + a / 500);
    double y = inverse_f(fy);
    double z = white_z * inverse_f(fy - b / 200);
    return {encode_srgb(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
            encode_srgb(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
            encode_srgb(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}

}  // namespace gfx::codecs

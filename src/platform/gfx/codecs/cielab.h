// CIE L*a*b* colours as TIFF files store them, turned into sRGB for display. The white
// is D65, the white of sRGB, so L* = 100 with a* = b* = 0 is pure white.
#pragma once

#include <cstdint>

namespace gfx::codecs {

struct srgb8 {
    uint8_t red = 0, green = 0, blue = 0;
};

// lightness 0..100; a and b as stored, about -128..127.
srgb8 cielab_to_srgb(double lightness, double a, double b);

}  // namespace gfx::codecs

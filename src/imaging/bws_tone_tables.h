// The tone operations as tables over the 256 channel values, shared by the picture held in
// memory and the pictures made row by row.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "imaging/bws_color_space.h"
#include "imaging/bws_image_numbers.h"

using tone_table = std::array<uint8_t, 256>;

// v becomes truncate((v - 128) x (contrast + 100) / 100 + brightness + 128), clamped.
inline tone_table brightness_contrast_table(int brightness, int contrast) {
    const double factor = (contrast + 100.0) / 100.0, shift = brightness + 128.0;
    tone_table table{};
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = double_to_channel((v - 128) * factor + shift);
    return table;
}

// v becomes truncate(v^(1/g) / (255^(1/g) / 255)), clamped.
inline tone_table gamma_table(float g) {
    const double p = 1.0 / g, k = std::pow(255.0, p) / 255.0;
    tone_table table{};
    for (size_t v = 0; v < 256; ++v) table[v] = double_to_channel(std::pow(static_cast<double>(v), p) / k);
    return table;
}

// The saturation of a pixel's HSL moves by offset, clamped.
inline tone_table saturation_table(int offset) {
    tone_table table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp<long long>(static_cast<long long>(i) + offset, 0, 255));
    return table;
}

// p is blue, green, red: through HSL, its saturation through table, and back.
inline void saturate_pixel(uint8_t* p, const tone_table& table) {
    uint32_t hsl = rgb_to_hsl(make_rgbquad(p[2], p[1], p[0]));
    hsl = (hsl & ~0xFF00u) | static_cast<uint32_t>(table[hsl >> 8 & 0xFF]) << 8;
    const RGBQUAD q = hsl_to_rgb(hsl);
    p[0] = rgbquad_blue(q), p[1] = rgbquad_green(q), p[2] = rgbquad_red(q);
}

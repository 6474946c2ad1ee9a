// The channel rule of brightness and contrast as a table over the 256 channel values:
// v becomes truncate((v - 128) x (contrast + 100) / 100 + brightness + 128), clamped.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/bws_image_numbers.h"

inline std::array<uint8_t, 256> brightness_contrast_table(int brightness, int contrast) {
    const double factor = (contrast + 100.0) / 100.0, shift = brightness + 128.0;
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = double_to_channel((v - 128) * factor + shift);
    return table;
}

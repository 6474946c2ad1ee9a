// A computed channel value as the image operations store it: truncated toward zero as the
// x86 conversion does (NaN, infinities and values beyond the int range give INT32_MIN),
// then clamped to 0..255.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/settings/bws_numbers.h"

inline uint8_t double_to_channel(double value) {
    return static_cast<uint8_t>(std::clamp(double_to_int(value), 0, 255));
}

inline uint8_t int_to_channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

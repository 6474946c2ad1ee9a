#pragma once
// Files keep a pixel's bytes as R, G, B, A and pictures as B, G, R, A: one is the other with
// its first and third bytes traded, done on the pixel as one word so that loops vectorise.
#include <bit>
#include <cstdint>
#include <cstring>

namespace gfx::codecs {

inline uint32_t swap_red_blue(uint32_t pixel) {
    constexpr uint32_t low = std::endian::native == std::endian::little ? 0xFFu : 0xFF00u;
    constexpr uint32_t kept = ~(low | low << 16);
    return (pixel & kept) | ((pixel >> 16) & low) | ((pixel & low) << 16);
}

// `count` four-byte pixels from `from` to `to`, red and blue traded.
inline void swap_red_blue(const uint8_t* from, uint8_t* to, size_t count) {
    for (size_t i = 0; i < count; ++i, from += 4, to += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, from, 4);
        pixel = swap_red_blue(pixel);
        std::memcpy(to, &pixel, 4);
    }
}

}  // namespace gfx::codecs

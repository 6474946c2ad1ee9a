// A picture in memory: 32-bit BGRA pixels, straight alpha, top row first. has_alpha says
// whether the alpha channel carries information (a source with transparency) or is
// only padding (255 everywhere).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

using Color = uint32_t;  // COLORREF layout 0x00BBGGRR

constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | static_cast<Color>(g) << 8 | static_cast<Color>(b) << 16;
}
constexpr uint8_t red_of(Color c) { return static_cast<uint8_t>(c); }
constexpr uint8_t green_of(Color c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t blue_of(Color c) { return static_cast<uint8_t>(c >> 16); }

struct raster {
    int width = 0;
    int height = 0;
    bool has_alpha = false;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: B, G, R, A

    raster() = default;
    raster(int w, int h, bool alpha = false)
        : width(w), height(h), has_alpha(alpha),
          pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }
    const uint8_t* row(int y) const {
        return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    }
    uint8_t* at(int x, int y) { return row(y) + static_cast<size_t>(x) * 4; }
    const uint8_t* at(int x, int y) const { return row(y) + static_cast<size_t>(x) * 4; }
};

}  // namespace gfx

// A picture's pixels seen where they lie, for drawing without a copy: rows of 1 byte (an
// index into a palette), 3 bytes (B, G, R) or 4 bytes (B, G, R and alpha or padding),
// in either row order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/raster.h"

namespace gfx {

struct pixel_view {
    int width = 0, height = 0;
    int pixel_bytes = 4;
    bool has_alpha = false;            // with 4 bytes: the fourth carries alpha
    const uint8_t* top = nullptr;      // row 0, the top row
    ptrdiff_t stride = 0;              // from one row to the row below it
    const uint32_t* palette = nullptr;  // RGBQUAD words, with 1 byte a pixel

    bool empty() const { return width <= 0 || height <= 0 || !top; }
    // B, G, R, A of pixel (x, y) inside the picture; A is 255 where the pixels carry none.
    void read(int x, int y, uint8_t* out) const {
        const uint8_t* p = top + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * pixel_bytes;
        if (pixel_bytes == 1) {
            const uint32_t q = palette[*p];
            out[0] = static_cast<uint8_t>(q), out[1] = static_cast<uint8_t>(q >> 8), out[2] = static_cast<uint8_t>(q >> 16);
        } else {
            out[0] = p[0], out[1] = p[1], out[2] = p[2];
        }
        out[3] = has_alpha ? p[3] : 255;
    }
};

// A raster's fourth byte is always read: it is 255 where the picture has no alpha.
inline pixel_view view_of(const raster& image) {
    return {image.width, image.height, 4, true, image.pixels.data(), static_cast<ptrdiff_t>(image.width) * 4, nullptr};
}

}  // namespace gfx

/*
 * Hands out the rows of a picture already in memory through the pixel_rows interface, and gathers
 * or converts rows for readers. view_rows walks a pixel_view from its top row by its stride and
 * expands palette pixels into the caller's space. next_into and read_all call next() and copy only
 * when the row came back where it lies, not in the space they offered.
 */
#include "platform/gfx/pixel_rows.h"

#include <cstring>

namespace gfx {

// Palette views are handed out as 3 bytes a pixel, since next() expands them to B, G, R; alpha is
// kept only with 4 bytes.
view_rows::view_rows(const pixel_view& view)
    : pixel_rows({view.width, view.height, view.pixel_bytes == 1 ? 3 : view.pixel_bytes,
                  view.pixel_bytes == 4 && view.has_alpha}),
      view_(view) {}

view_rows::view_rows(const raster& image)
    : view_rows(pixel_view{image.width, image.height, 4, image.has_alpha, image.pixels.data(),
                           static_cast<ptrdiff_t>(image.width) * 4, nullptr}) {}

// The buffer keeps its bottom row first, so its top row lies highest and a negative stride walks
// down; e.g. height 3, stride 12: rows at bytes 24, 12, 0.
view_rows::view_rows(const pixel_buffer& pixels, bool alpha)
    : view_rows(pixel_view{pixels.width(), pixels.height(), pixels.pixel_bytes(), alpha, pixels.top_row(0),
                           -static_cast<ptrdiff_t>(pixels.stride()), nullptr}) {}

const uint8_t* view_rows::next(uint8_t* space) {
    // Once every row is out, each further call fails.
    if (next_row_ >= height()) {
        error_ = "no rows left";
        return nullptr;
    }
    const int y = next_row_++;
    const uint8_t* row = view_.top + static_cast<ptrdiff_t>(y) * view_.stride;
    if (view_.pixel_bytes != 1) return row;
    uint8_t* colour = space;
    for (int x = 0; x < width(); ++x, ++row, colour += 3) {
        // The palette word's low three bytes go out as B, G, R; its fourth is not copied.
        const uint32_t q = view_.palette[*row];
        colour[0] = static_cast<uint8_t>(q), colour[1] = static_cast<uint8_t>(q >> 8), colour[2] = static_cast<uint8_t>(q >> 16);
    }
    return space;
}

bool next_into(pixel_rows& rows, uint8_t* target) {
    const uint8_t* row = rows.next(target);
    if (row && row != target) std::memcpy(target, row, rows.shape().row_bytes());
    return row != nullptr;
}

bool read_all(pixel_rows& rows, raster& out) {
    out = raster(rows.width(), rows.height(), rows.has_alpha());
    std::vector<uint8_t> space(rows.shape().row_bytes());
    for (int y = 0; y < rows.height(); ++y) {
        // 4-byte rows are offered the raster's own row, so a source that makes them there needs no
        // copy.
        const uint8_t* row = rows.next(rows.pixel_bytes() == 4 ? out.row(y) : space.data());
        if (!row) return false;
        if (row == out.row(y)) continue;
        if (rows.pixel_bytes() == 4 && rows.has_alpha())
            std::memcpy(out.row(y), row, space.size());
        else
            for (int x = 0; x < rows.width(); ++x) std::memcpy(out.at(x, y), row + static_cast<ptrdiff_t>(x) * rows.pixel_bytes(), 3);
    }
    // A padded 4-byte source may have written its padding straight into out, so every fourth byte
    // is set to 255 again.
    if (rows.pixel_bytes() == 4 && !rows.has_alpha())
        for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return true;
}

void convert_row(const uint8_t* from, int from_bytes, uint8_t* to, int to_bytes, int width) {
    if (from_bytes == to_bytes) {
        // memmove, so from and to may overlap.
        std::memmove(to, from, static_cast<size_t>(width) * static_cast<size_t>(to_bytes));
        return;
    }
    // 3 to 4 adds 255; 4 to 3 drops the fourth byte.
    for (int x = 0; x < width; ++x, from += from_bytes, to += to_bytes) {
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
        if (to_bytes == 4) to[3] = 255;
    }
}

}  // namespace gfx

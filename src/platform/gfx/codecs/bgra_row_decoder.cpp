/*
 * Row handling shared by decoders that make B, G, R, A rows. take_shape checks and keeps the
 * declared size, begin fixes the pixel width that callers ask for, and read_row asks the subclass
 * for each row in order. When 3 bytes are asked for, read_row narrows the row through a scratch
 * line.
 */
#include "platform/gfx/codecs/bgra_row_decoder.h"

#include <new>

#include "platform/gfx/image_limits.h"

namespace gfx::codecs {

bool bgra_row_decoder::take_shape(int64_t width, int64_t height, bool alpha, std::string& error) {
    error = check_image_size(width, height);
    if (!error.empty()) return false;
    width_ = static_cast<int>(width), height_ = static_cast<int>(height), alpha_ = alpha;
    return true;
}

bool bgra_row_decoder::begin(int pixel_bytes, std::string& error) {
    pixel_bytes_ = pixel_bytes;
    try {
        // The scratch line is needed only for 3-byte rows; 4-byte rows are made directly in the
        // caller's row.
        if (pixel_bytes != 4) line_.resize(static_cast<size_t>(width_) * 4);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    return true;
}

bool bgra_row_decoder::read_row(uint8_t* row, std::string& error) {
    uint8_t* pixels = pixel_bytes_ == 4 ? row : line_.data();
    if (!make_row(next_row_, pixels, error)) return false;
    // The row count advances only on success, so after a failure the same y is asked for again.
    ++next_row_;
    if (pixels != row) convert_row(pixels, 4, row, pixel_bytes_, width_);
    return true;
}

}  // namespace gfx::codecs

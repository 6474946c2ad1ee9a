// A picture seen as rows of pixels, so decoders write and encoders read wherever the
// pixels live (a raster, a platform bitmap) or take rows an operation makes one at a time,
// without a full copy in between. Pixels are B, G, R (3 bytes) or B, G, R, A (4 bytes);
// row 0 is the top row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/raster.h"

namespace gfx {

struct pixel_rows {
    int width = 0, height = 0;
    int pixel_bytes = 4;
    bool has_alpha = false;  // with 4 bytes: the fourth carries alpha, else it is padding
    // Row y; the pointer may be used until the next call. Null when the row cannot be
    // made: an encoder then fails.
    std::function<const uint8_t*(int y)> row;
};

pixel_rows rows_of(const raster& image);
// The rows gathered into out (alpha 255 where the rows carry none); false when a row could
// not be made.
bool to_raster(const pixel_rows& rows, raster& out);

// Where a decoder puts a picture: it allocates once the size is known, then fills rows of
// pixel_bytes() bytes per pixel.
class pixel_target {
public:
    virtual ~pixel_target() = default;
    virtual bool allocate(int width, int height, bool alpha, std::string& error) = 0;
    virtual int pixel_bytes() const = 0;
    virtual uint8_t* row(int y) = 0;
};

// Fills target with image, dropping alpha where the target has 3 bytes per pixel.
bool copy_into(const raster& image, pixel_target& target, std::string& error);

}  // namespace gfx

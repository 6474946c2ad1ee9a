// The image data of a plain PNG (8-bit RGB or RGBA, not interlaced, no tRNS) inflated by
// ISA-L and unfiltered here: libpng inflates through zlib at well under half that rate,
// and the decode is the long pole of a job that loads a large picture. It reads only data
// that libpng reads alike; at anything else (damage, a stream that ends early or late,
// chunks after the image data that libpng would judge) it gives up, and the caller lets
// libpng decode the file, so every file gives libpng's pixels and libpng's verdict.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/byte_source.h"

namespace gfx::codecs {

class png_plain_rows {
public:
    // Whether a picture of this kind is read here into rows of pixel_bytes (B, G, R[, A]).
    static bool reads(int color_type, int depth, bool interlaced, bool has_trns, int pixel_bytes);
    // data_at is where the first IDAT chunk's data begins in input. The image data may be
    // inflated ahead on a worker of the pool, which reads input (by offset) until the
    // object is gone.
    png_plain_rows(byte_source& input, uint64_t data_at, uint32_t width, uint32_t height, int color_type, int pixel_bytes);
    ~png_plain_rows();
    png_plain_rows(const png_plain_rows&) = delete;
    png_plain_rows& operator=(const png_plain_rows&) = delete;

    // The next row; false when it cannot be read here.
    bool read_row(uint8_t* row);
    // After the last row: whether the rest of the file is one libpng takes without a word:
    // the stream ends with the image data, then only text or time chunks, then IEND, each
    // with a sound CRC.
    bool rest_is_plain();

private:
    struct inflater;
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace gfx::codecs

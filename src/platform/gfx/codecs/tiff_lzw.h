// Strips and tiles of a TIFF compressed with LZW, decoded here for the common case: codes
// of 9 to 12 bits, most significant bit first, widened one code early; 8-bit samples in
// one plane; no predictor or the horizontal one. libtiff's decoder takes most of a large
// LZW TIFF's reading time; this one copies each string of the table whole from where it
// already stands in the piece. It keeps a piece only when the piece is plainly sound: it
// begins with a clear code, every code is in the table, the table is cleared before it
// overflows, and the strings fill the piece exactly and are followed by the end code. At
// anything else it gives up, and the caller lets libtiff decode that piece, so every piece
// gives libtiff's bytes or libtiff's verdict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gfx/byte_source.h"

namespace gfx::codecs {

// Where a compressed strip or tile lies in the file.
struct tiff_piece_bytes {
    uint64_t offset = 0, count = 0;
};

class tiff_lzw_reader {
public:
    // Pieces of rows of row_bytes, each pixel `samples` bytes; horizontal: predictor 2.
    // input is read by offset only, so readers on other threads may share it.
    tiff_lzw_reader(byte_source& input, size_t row_bytes, size_t samples, bool horizontal);
    ~tiff_lzw_reader();
    tiff_lzw_reader(const tiff_lzw_reader&) = delete;
    tiff_lzw_reader& operator=(const tiff_lzw_reader&) = delete;

    // The piece decoded into target[0, wanted), as libtiff would decode it; bytes from
    // wanted up to room may be overwritten. False when libtiff should decode it instead.
    bool decode(const tiff_piece_bytes& piece, uint8_t* target, size_t wanted, size_t room);

private:
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace gfx::codecs

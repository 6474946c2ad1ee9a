// JPEG 2000 pictures read a band of tile rows at a time.
#pragma once

#include <memory>

#include "platform/gfx/codecs/codec_set.h"

namespace gfx::codecs {

// The fewest rows a band of a tiled picture holds: each band reads the header again and
// skips the tiles above it, a small cost beside decoding this many rows.
constexpr int jpeg2000_least_band_rows = 128;

// A decoder of a JP2 file, or of a bare codestream, whose bands are whole tile rows, at
// least least_band_rows high but for the last; a picture of one tile row is one band.
std::unique_ptr<row_decoder> make_jpeg2000_row_decoder(bool codestream, int least_band_rows = jpeg2000_least_band_rows);

}  // namespace gfx::codecs

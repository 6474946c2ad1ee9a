// What image_codec.cpp needs of a codec: the row decoder, the output an encoder writes to,
// and the table of every codec, which the codecs' room fills, so the core names no codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/byte_source.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/pixel_rows.h"

namespace gfx {

// A picture decoded a row at a time as rows are asked for, top row first, straight into
// the caller's rows, so it never stands whole in memory unless its layout needs that.
class row_decoder {
public:
    virtual ~row_decoder() = default;
    // Reads the header; false with the reason for a damaged or refused picture.
    virtual bool start(byte_source& input, std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool has_alpha() const = 0;
    // Fixes the rows' layout before the first row: 3 bytes a pixel (B, G, R; only for a
    // picture without alpha) or 4 (B, G, R, A with 255 where the picture has none).
    virtual bool begin(int pixel_bytes, std::string& error) = 0;
    // The next row into row; the last row also checks the rest of the file.
    virtual bool read_row(uint8_t* row, std::string& error) = 0;
};

// Where an encoder puts its bytes as it makes them; false when they could not be stored.
using byte_output = std::function<bool(const uint8_t* data, size_t size)>;
byte_output append_to(std::vector<uint8_t>& out);

struct codec_entry {
    image_format format;
    const char* name;
    std::unique_ptr<row_decoder> (*decoder)();  // a decoder not yet started
    bool (*encode)(pixel_rows& image, const byte_output& output, std::string& error);
};

// One entry for each format (codecs/codec_table.cpp); looked up by format.
std::span<const codec_entry> every_codec();

}  // namespace gfx

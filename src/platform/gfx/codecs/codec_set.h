// The decoders and encoders behind image_codec.h, one pair per format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/byte_source.h"
#include "platform/gfx/pixel_rows.h"
#include "platform/gfx/raster.h"

namespace gfx::codecs {

using bytes = std::vector<uint8_t>;
// Where an encoder puts its bytes as it makes them; false when they could not be stored.
using byte_output = std::function<bool(const uint8_t* data, size_t size)>;
byte_output append_to(bytes& out);

#define LUMIVANE_CODEC(name)                                                                 \
    bool decode_##name(const uint8_t* data, size_t size, raster& out, std::string& error); \
    bool encode_##name(const raster& image, bytes& out, std::string& error)

LUMIVANE_CODEC(png);
LUMIVANE_CODEC(jpeg);
LUMIVANE_CODEC(tiff);
LUMIVANE_CODEC(gif);
LUMIVANE_CODEC(bmp);
LUMIVANE_CODEC(tga);
LUMIVANE_CODEC(ico);
LUMIVANE_CODEC(pcx);
LUMIVANE_CODEC(wbmp);
LUMIVANE_CODEC(pnm);
LUMIVANE_CODEC(ras);
LUMIVANE_CODEC(pgx);
LUMIVANE_CODEC(jp2);
LUMIVANE_CODEC(jpc);
#undef LUMIVANE_CODEC

// A PNG file of any layout, interlaced too, into out.
bool decode_png(byte_source& input, raster& out, std::string& error);
// Whether the picture's rows come in several passes (a row is complete only at the end).
bool png_interlaced(byte_source& input);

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

// The picture of a started decoder into out.
bool decode_rows(row_decoder& decoder, raster& out, std::string& error);
// The picture of a file held in memory into out, through a decoder not yet started.
bool decode_bytes(row_decoder& decoder, const uint8_t* data, size_t size, raster& out, std::string& error);

struct png_state;
// PNG without interlace.
class png_row_decoder final : public row_decoder {
public:
    png_row_decoder();
    ~png_row_decoder() override;
    png_row_decoder(const png_row_decoder&) = delete;
    png_row_decoder& operator=(const png_row_decoder&) = delete;

    bool start(byte_source& input, std::string& error) override;
    int width() const override;
    int height() const override;
    bool has_alpha() const override;
    bool begin(int pixel_bytes, std::string& error) override;
    bool read_row(uint8_t* row, std::string& error) override;

private:
    std::unique_ptr<png_state> state_;
};

// JPEG, grey, colour or CMYK.
std::unique_ptr<row_decoder> make_jpeg_row_decoder();
// TIFF: the layouts of tiff_samples.h a row or a strip at a time, any other through
// libtiff's RGBA interface into a picture held whole.
std::unique_ptr<row_decoder> make_tiff_row_decoder();

// The rows as a PNG file, written to output as it is made; the pixel data is deflated in
// pieces on several threads where there are processors for them.
bool encode_png(pixel_rows& image, const byte_output& output, std::string& error);
// JPEG and TIFF encoded as the rows come.
bool encode_jpeg(pixel_rows& image, bytes& out, std::string& error);
bool encode_tiff(pixel_rows& image, bytes& out, std::string& error);

// Where a library's read or write callbacks take their bytes from or put them: input data
// with a position, or an output vector written at the position (which seeks may move).
struct codec_memory {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bytes* target = nullptr;
    std::string error;  // the library's first error message
};

// A new raster of width x height, or false with the reason when the size is refused or
// memory runs out.
bool allocate_raster(raster& out, int64_t width, int64_t height, bool alpha, std::string& error);

// A device-independent bitmap without its file header, as BMP files and icons hold it.
// An icon's bitmap is twice its height and ends in a one-bit transparency mask.
bool decode_dib(const uint8_t* data, size_t size, size_t pixel_offset, bool icon, raster& out, std::string& error);

}  // namespace gfx::codecs

// The decoders and encoders behind image_codec.h, one pair per format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/byte_source.h"
#include "platform/gfx/codec_table.h"
#include "platform/gfx/pixel_rows.h"

namespace gfx::codecs {

using bytes = std::vector<uint8_t>;

// The encoders: each takes the rows and puts the file's bytes to output, false with the
// reason when a row cannot be read or the picture cannot be written in the format. PNG,
// PCX, PNM, RAS, PGX and WBMP put out each row as it comes; the others keep the file until
// the last row (GIF and JPEG 2000 keep the picture's colours first).
#define LUMIVANE_ENCODER(name) bool encode_##name(pixel_rows& image, const byte_output& output, std::string& error)
LUMIVANE_ENCODER(png);
LUMIVANE_ENCODER(jpeg);
LUMIVANE_ENCODER(tiff);
LUMIVANE_ENCODER(gif);
LUMIVANE_ENCODER(bmp);
LUMIVANE_ENCODER(tga);
LUMIVANE_ENCODER(ico);
LUMIVANE_ENCODER(pcx);
LUMIVANE_ENCODER(wbmp);
LUMIVANE_ENCODER(pnm);
LUMIVANE_ENCODER(ras);
LUMIVANE_ENCODER(pgx);
LUMIVANE_ENCODER(jp2);
LUMIVANE_ENCODER(jpc);
#undef LUMIVANE_ENCODER

// A decoder for each format, not yet started. Each reads its rows from the file as they
// are asked for, from where they lie when the file stores them bottom row first; an
// interlaced PNG or GIF is decoded whole first, only once the data has shown it can fill
// the picture, and a JPEG 2000 picture a band of tile rows at a time (jpeg2000_rows.h).
std::unique_ptr<row_decoder> make_png_row_decoder();
std::unique_ptr<row_decoder> make_jpeg_row_decoder();
std::unique_ptr<row_decoder> make_tiff_row_decoder();
std::unique_ptr<row_decoder> make_gif_row_decoder();
std::unique_ptr<row_decoder> make_bmp_row_decoder();
std::unique_ptr<row_decoder> make_tga_row_decoder();
std::unique_ptr<row_decoder> make_ico_row_decoder();
std::unique_ptr<row_decoder> make_pcx_row_decoder();
std::unique_ptr<row_decoder> make_wbmp_row_decoder();
std::unique_ptr<row_decoder> make_pnm_row_decoder();
std::unique_ptr<row_decoder> make_ras_row_decoder();
std::unique_ptr<row_decoder> make_pgx_row_decoder();
std::unique_ptr<row_decoder> make_jp2_row_decoder();
std::unique_ptr<row_decoder> make_jpc_row_decoder();

// An icon's bitmap, from offset on in input for size bytes, started; null with the reason
// when it is damaged or refused.
std::unique_ptr<row_decoder> start_icon_bitmap(byte_source& input, uint64_t offset, uint64_t size, std::string& error);

// The rows of a picture handed out as B, G, R, A (alpha 255 where the rows carry three
// bytes a pixel), top row first.
class bgra_rows {
public:
    explicit bgra_rows(pixel_rows& rows);
    // The next row, valid until the next call; null with error set when it cannot be read.
    const uint8_t* next(std::string& error);

private:
    pixel_rows& rows_;
    std::vector<uint8_t> space_, wide_;
};

// The rows of image appended to file bottom row first, as BMP and TGA store them, stride
// bytes a row (the rest of each row 0), pixel_bytes of each pixel: B, G, R and, with 4, A.
// False with the reason when a row cannot be read.
bool place_rows_bottom_up(pixel_rows& image, size_t pixel_bytes, size_t stride, bytes& file, std::string& error);

// The file held in memory put out in one piece.
bool put_file(const bytes& file, const byte_output& output, std::string& error);

// Where a library's read or write callbacks take their bytes from or put them: an input
// read at a position, or an output vector written at the position (which seeks may move).
struct codec_memory {
    byte_source* input = nullptr;
    uint64_t pos = 0;
    bytes* target = nullptr;
    std::string error;  // the library's first error message
};

}  // namespace gfx::codecs

// Loading and saving pictures. Decoders sniff the format from the content (the hint is
// only used for formats without a signature), check the size against image_limits.h before
// they allocate, and fail with a reason on damaged or truncated data, never a crash.
// A loaded raster has has_alpha set when the source carries transparency (PNG grey or
// colour with alpha or tRNS, TIFF with extra alpha, BMP with an alpha mask, TGA with
// attribute bits, ICO); indexed sources load as their colours, opaque.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/byte_source.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/pixel_rows.h"
#include "platform/gfx/raster.h"

namespace gfx {

// The imaging kit's format numbers; they are also the numbers of the library's interface.
enum class image_format : int {
    unknown = 0, bmp = 1, gif = 2, jpeg = 3, png = 4, ico = 5, tiff = 6, tga = 7, pcx = 8,
    wbmp = 9, wmf = 10, jp2 = 11, jpc = 12, pgx = 13, pnm = 14, ras = 15,
};

image_format sniff_image_format(const uint8_t* data, size_t size);
image_format sniff_image_format(byte_source& input);

// A file in memory decoded into a raster, and a raster encoded: for pictures drawn in
// memory; files on disk go through file_rows and the pixel_rows forms below.
bool decode_image(const uint8_t* data, size_t size, image_format hint, raster& out, std::string& error);
bool encode_image(const raster& image, image_format format, std::vector<uint8_t>& out, std::string& error);

bool load_image(const std::string& path, image_format hint, raster& out, std::string& error);
bool save_image(const raster& image, const std::string& path, image_format format, std::string& error);
// The picture of path into pixels, decoded straight into them a row at a time: 4 bytes a
// pixel when alpha comes back true, else 3.
bool load_image(const std::string& path, image_format hint, pixel_buffer& pixels, bool& alpha, std::string& error);
// The rows saved in format, each encoded as it comes (codec_set.h says which formats keep
// the file until the last row).
bool save_image(pixel_rows& image, const std::string& path, image_format format, std::string& error);

// The rows saved with the encoder platform_format_for_name picks; false with the reason,
// writing nothing, for a name it picks none for.
bool save_image_by_name(pixel_rows& image, const std::string& path, std::string& error);

// A picture file read a row at a time, each row decoded as it is asked for (codec_set.h
// says which layouts are decoded whole first).
class file_rows final : public pixel_rows {
public:
    file_rows();
    ~file_rows() override;

    // False with the reason when the file cannot be read or decoded. The rows come as
    // B, G, R, A (alpha 255 where the picture has none); the hint names the format of a
    // file without a signature.
    bool open(const std::string& path, std::string& error, image_format hint = image_format::unknown);
    // The same for a file already in memory, which must stay there while rows are read.
    bool open(const uint8_t* data, size_t size, std::string& error, image_format hint = image_format::unknown);
    // The rows with bytes (3 or 4) a pixel from the first on; only before the first row.
    void use_pixel_bytes(int bytes);
    const uint8_t* next(uint8_t* space) override;

private:
    bool start(byte_source& input, std::string& error, image_format hint);

    struct reading;
    std::unique_ptr<reading> reading_;
};

// The rows of an open file into pixels, made its size at the file's pixel bytes, decoded
// straight into them on a thread of their own (threaded_rows.h); each row is handed to
// each, when given, on the calling thread as it arrives. False with the reason when memory
// or a row is missing.
bool decode_into(file_rows& file, pixel_buffer& pixels, std::string& error,
                 const std::function<void(uint8_t* row)>& each = nullptr);

// True when path holds a picture whose header reads, so that it may be decoded when it is
// first needed: found without decoding a row (but for the interlaced layouts decoded
// whole), it loads unless its rows are damaged. False for JPEG 2000 too, whose header is
// read by decoding its first band: a picture loaded at once is decoded once.
bool may_load_later(const std::string& path);

// The encoder the platform picks from a file name, as a desktop image class does: bmp dib
// rle, jpg jpeg jpe jfif, gif, tif tiff, png (any case); unknown for anything else.
image_format platform_format_for_name(const std::string& path);

bool load_png(const std::string& path, raster& out, std::string* error = nullptr);
bool save_png(const raster& image, const std::string& path, std::string* error = nullptr);

}  // namespace gfx

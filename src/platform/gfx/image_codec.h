// Loading and saving pictures. Decoders sniff the format from the content (the hint is
// only used for formats without a signature), check the size against image_limits.h before
// they allocate, and fail with a reason on damaged or truncated data, never a crash.
// A loaded raster has has_alpha set when the source carries transparency (PNG grey or
// colour with alpha or tRNS, TIFF with extra alpha, BMP with an alpha mask, TGA with
// attribute bits, ICO); indexed sources load as their colours, opaque.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/pixel_rows.h"
#include "platform/gfx/raster.h"

namespace gfx {

// The imaging kit's format numbers; they are also the numbers of the library's interface.
enum class image_format : int {
    unknown = 0, bmp = 1, gif = 2, jpeg = 3, png = 4, ico = 5, tiff = 6, tga = 7, pcx = 8,
    wbmp = 9, wmf = 10, jp2 = 11, jpc = 12, pgx = 13, pnm = 14, ras = 15,
};

image_format sniff_image_format(const uint8_t* data, size_t size);

bool decode_image(const uint8_t* data, size_t size, image_format hint, raster& out, std::string& error);
bool encode_image(const raster& image, image_format format, std::vector<uint8_t>& out, std::string& error);

bool load_image(const std::string& path, image_format hint, raster& out, std::string& error);
bool save_image(const raster& image, const std::string& path, image_format format, std::string& error);
// The same for pictures held elsewhere: PNG, JPEG and TIFF files are decoded straight into
// the target, PNG files encoded straight from the rows; other formats pass through a raster.
bool load_image(const std::string& path, pixel_target& target, std::string& error);
bool load_image(const std::string& path, image_format hint, pixel_target& target, std::string& error);
bool save_image(const pixel_rows& image, const std::string& path, image_format format, std::string& error);

// The rows saved with the encoder platform_format_for_name picks; false with the reason,
// writing nothing, for a name it picks none for.
bool save_image_by_name(const pixel_rows& image, const std::string& path, std::string& error);

// A picture file read a row at a time, top row first, for jobs that keep no row: PNG files
// without interlace, JPEG files and TIFF files in the common layouts are decoded as the rows
// are asked for and never stand whole in memory; other pictures are decoded whole when opened.
class file_rows {
public:
    file_rows();
    ~file_rows();
    file_rows(const file_rows&) = delete;
    file_rows& operator=(const file_rows&) = delete;

    // False with the reason when the file cannot be read or decoded.
    bool open(const std::string& path, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    bool has_alpha() const { return alpha_; }
    // Row y as B, G, R, A (alpha 255 where the picture has none), valid until the next
    // call. Rows are asked for from the top down; rows passed over are skipped. Null when
    // the row cannot be read or lies above one already read; error() then says why.
    const uint8_t* row(int y);
    // Row y as row() gives it, written into target (width() x 4 bytes): decoded straight
    // there, without passing through a row of its own. False as row() is null; a row
    // decoded into another target cannot be asked for again.
    bool row_into(int y, uint8_t* target);
    const std::string& error() const { return error_; }

private:
    struct reading;
    // Reads the rows above y; false when y was read already or a row fails.
    bool skip_to(int y);
    std::unique_ptr<reading> reading_;
    int width_ = 0, height_ = 0;
    bool alpha_ = false;
    std::string error_;
};

// True when path holds a PNG, JPEG or TIFF picture whose header reads: found without
// decoding a row, it loads unless its rows are damaged.
bool has_readable_header(const std::string& path);

// The encoder the platform picks from a file name, as a desktop image class does: bmp dib
// rle, jpg jpeg jpe jfif, gif, tif tiff, png (any case); unknown for anything else.
image_format platform_format_for_name(const std::string& path);

bool load_png(const std::string& path, raster& out, std::string* error = nullptr);
bool save_png(const raster& image, const std::string& path, std::string* error = nullptr);

}  // namespace gfx

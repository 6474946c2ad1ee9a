// Loading and saving pictures. Decoders sniff the format from the content (the hint is
// only used for formats without a signature), check the size against image_limits.h before
// they allocate, and fail with a reason on damaged or truncated data, never a crash.
// A loaded raster has has_alpha set when the source carries transparency (PNG grey or
// colour with alpha or tRNS, TIFF with extra alpha, BMP with an alpha mask, TGA with
// attribute bits, ICO); indexed sources load as their colours, opaque.
#pragma once

#include <cstddef>
#include <cstdint>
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
// The same for pictures held elsewhere: PNG files are decoded straight into the target and
// encoded straight from the rows; other formats pass through a raster.
bool load_image(const std::string& path, pixel_target& target, std::string& error);
bool save_image(const pixel_rows& image, const std::string& path, image_format format, std::string& error);

// The encoder the platform picks from a file name, as a desktop image class does: bmp dib
// rle, jpg jpeg jpe jfif, gif, tif tiff, png (any case); unknown for anything else.
image_format platform_format_for_name(const std::string& path);

bool load_png(const std::string& path, raster& out, std::string* error = nullptr);
bool save_png(const raster& image, const std::string& path, std::string* error = nullptr);

}  // namespace gfx

// Picture files of a few hundred bytes whose headers declare 11000 x 11000 pixels and whose
// data holds three rows, in each format's layout that reads them: they must cost what the
// rows hold, not the picture declared.
#pragma once

#include <gif_lib.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "jpeg2000_files.h"
#include "platform/gfx/image_codec.h"

namespace declared_huge {

constexpr uint32_t side = 11000;
constexpr int rows_held = 3;

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string big_endian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string little_endian(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

inline std::string png_chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return big_endian(static_cast<uint32_t>(data.size())) + body +
           big_endian(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An RGB PNG with the data of three rows: of the picture, or of the first of the seven
// passes when interlaced.
inline void write_png(const std::string& path, bool interlaced) {
    const size_t row_bytes = 1 + 3 * size_t{interlaced ? (side + 7) / 8 : side};
    const std::string rows(rows_held * row_bytes, '\0');
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf size = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(size);
    const std::string header = big_endian(side) + big_endian(side) + std::string("\x08\x02\0\0", 4) +
                               std::string(1, interlaced ? '\1' : '\0');
    write_file(path, "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", header) + png_chunk("IDAT", packed) + png_chunk("IEND", ""));
}

// A JPEG of one row of blocks whose frame header says it is 11000 rows high.
inline void write_jpeg(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    gfx::encode_image(gfx::raster(side, 8), gfx::image_format::jpeg, bytes, error);
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // the frame: length, precision, then the height
            bytes[i + 5] = static_cast<uint8_t>(side >> 8);
            bytes[i + 6] = static_cast<uint8_t>(side);
            break;
        }
    write_file(path, std::string(bytes.begin(), bytes.end()));
}

// An RGB TIFF in one LZW strip, of which three rows were written.
inline void write_tiff(const std::string& path) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, side);
    std::vector<uint8_t> row(3 * size_t{side}, 200);
    for (uint32_t y = 0; y < rows_held; ++y) TIFFWriteScanline(tif, row.data(), y, 0);
    TIFFClose(tif);
}

// A GIF whose one frame fills the screen, three of its rows encoded.
inline void write_gif(const std::string& path, bool interlaced) {
    std::string out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out,
                                [](GifFileType* file, const GifByteType* data, int size) {
                                    static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
                                    return size;
                                },
                                &code);
    GifColorType colours[2] = {{255, 255, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, side, side, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, side, side, interlaced, nullptr);
    std::vector<GifPixelType> row(side, 1);
    for (int y = 0; y < rows_held; ++y) EGifPutLine(gif, row.data(), side);
    EGifCloseFile(gif, &code);
    GifFreeMapObject(map);
    write_file(path, out);
}

// A run-length TGA of 24 bits, bottom row first, three rows of black runs.
inline void write_tga(const std::string& path) {
    std::string bytes("\0\0\x0A", 3);
    bytes += std::string(9, '\0') + little_endian(side, 2) + little_endian(side, 2) + std::string("\x18\0", 2);
    for (uint32_t left = rows_held * side; left > 0;) {
        const uint32_t run = std::min<uint32_t>(left, 128);
        bytes += static_cast<char>(0x80 | (run - 1));
        bytes += std::string(3, '\0');
        left -= run;
    }
    write_file(path, bytes);
}

// A run-length 8-bit bitmap, white where its codes do not reach: its bottom three rows are
// black, then the codes end the bitmap. A sound picture.
inline void write_bmp(const std::string& path) {
    std::string codes;
    for (int y = 0; y < rows_held; ++y) {
        for (uint32_t left = side; left > 0;) {
            const uint32_t run = std::min<uint32_t>(left, 255);
            codes += static_cast<char>(run);
            codes += '\1';
            left -= run;
        }
        codes += std::string("\0\0", 2);
    }
    codes += std::string("\0\1", 2);
    const uint32_t pixels_at = 14 + 40 + 2 * 4;
    std::string bytes = "BM" + little_endian(pixels_at + static_cast<uint32_t>(codes.size()), 4) + little_endian(0, 4) +
                        little_endian(pixels_at, 4);
    bytes += little_endian(40, 4) + little_endian(side, 4) + little_endian(side, 4) + little_endian(1, 2) +
             little_endian(8, 2) + little_endian(1, 4) + little_endian(static_cast<uint32_t>(codes.size()), 4) +
             little_endian(0, 4) + little_endian(0, 4) + little_endian(2, 4) + little_endian(0, 4);
    bytes += std::string("\xFF\xFF\xFF\0\0\0\0\0", 8);
    write_file(path, bytes + codes);
}

// A grey JP2 in tiles of 32 rows across the picture, of which the first two were written.
// OpenJPEG keeps about 20 KB for each tile the header declares, whatever the file holds
// (2,750 tiles of 4 rows cost 58 MiB), so the tiles are not as low as three rows.
inline void write_jp2(const std::string& path) {
    const int width = static_cast<int>(side);
    const jpeg2000_files::layout two_tiles{
        .width = width, .height = 64, .components = 1, .tile_width = width, .tile_height = 32, .flat = true};
    const std::vector<uint8_t> made = jpeg2000_files::make(two_tiles, path);
    std::string bytes(made.begin(), made.end());
    // The header box holds the height, then the width; the codestream's size marker its
    // capabilities, the width, then the height.
    bytes.replace(bytes.find("ihdr") + 4, 4, big_endian(side));
    bytes.replace(bytes.find("\xFF\x51") + 10, 4, big_endian(side));
    write_file(path, bytes);
}

}  // namespace declared_huge

// Plain PNG pictures (8-bit RGB and RGBA, not interlaced) are read by a decoder of their
// own; every file, sound or damaged, must still read as libpng reads it.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "platform/gfx/image_codec.h"

namespace {

using bytes = std::vector<uint8_t>;

void put_u32(bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

bytes chunk(const char* type, const bytes& data) {
    bytes out;
    put_u32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // Over the type and the data: out holds both after its length.
    put_u32(out, static_cast<uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4))));
    return out;
}

bytes deflated(const bytes& data, int level, int window_bits) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
    bytes out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A picture's parts, changed by each case before the file is put together.
struct png_parts {
    int width = 37, height = 23, color_type = 2;
    int level = 6, window_bits = 15;
    bytes filtered;                    // rows, each after its filter byte
    std::function<void(bytes&)> on_stream;  // changes the zlib stream
    std::vector<size_t> chunk_sizes;   // of the IDAT chunks, repeated; empty: one chunk
    std::vector<bytes> tail;           // chunks between the image data and IEND
    bool iend = true;

    size_t row_bytes() const { return static_cast<size_t>(width) * (color_type == 6 ? 4 : 3); }

    // Samples of four levels at random, so the neighbours a filter predicts from often tie,
    // each row filtered by the next of the five filters (as an encoder would, so the
    // decoder must undo it).
    void fill(int filter_of_all = -1) {
        const size_t n = row_bytes();
        bytes prior(n, 0), row(n);
        uint32_t random = 12345;
        filtered.clear();
        for (int y = 0; y < height; ++y) {
            for (size_t i = 0; i < n; ++i) {
                random = random * 1103515245u + 12345u;
                row[i] = static_cast<uint8_t>((random >> 16) % 4 * 85);
            }
            const int filter = filter_of_all >= 0 ? filter_of_all : y % 5;
            const size_t bpp = color_type == 6 ? 4 : 3;
            filtered.push_back(static_cast<uint8_t>(filter));
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
                int predicted = 0;
                if (filter == 1) predicted = a;
                if (filter == 2) predicted = b;
                if (filter == 3) predicted = (a + b) / 2;
                if (filter == 4) {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                filtered.push_back(static_cast<uint8_t>(row[i] - predicted));
            }
            prior = row;
        }
    }

    bytes file() const {
        bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        bytes header;
        put_u32(header, static_cast<uint32_t>(width));
        put_u32(header, static_cast<uint32_t>(height));
        header.insert(header.end(), {8, static_cast<uint8_t>(color_type), 0, 0, 0});
        bytes ihdr = chunk("IHDR", header);
        out.insert(out.end(), ihdr.begin(), ihdr.end());
        bytes stream = deflated(filtered, level, window_bits);
        if (on_stream) on_stream(stream);
        size_t at = 0;
        for (size_t piece = 0; at < stream.size() || piece == 0; ++piece) {
            const size_t size = chunk_sizes.empty() ? stream.size() : chunk_sizes[piece % chunk_sizes.size()];
            const size_t take = std::min(size, stream.size() - at);
            bytes idat = chunk("IDAT", bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + take)));
            out.insert(out.end(), idat.begin(), idat.end());
            at += take;
        }
        for (const bytes& c : tail) out.insert(out.end(), c.begin(), c.end());
        if (iend) {
            bytes end = chunk("IEND", {});
            out.insert(out.end(), end.begin(), end.end());
        }
        return out;
    }
};

struct decoded {
    bool read = false;
    bytes pixels;
};

// libpng itself, with the settings and transforms the library's reader gives it.
struct libpng_reading {
    const bytes* file = nullptr;
    size_t at = 0;
};

decoded read_by_libpng(const bytes& file, int pixel_bytes) {
    decoded out;
    libpng_reading reading{&file, 0};
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    bytes& pixels = out.pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.read = false;
        return out;
    }
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(png, &reading, [](png_structp p, png_bytep target, png_size_t n) {
        auto* r = static_cast<libpng_reading*>(png_get_io_ptr(p));
        if (n > r->file->size() - r->at) png_error(p, "truncated");
        std::memcpy(target, r->file->data() + r->at, n);
        r->at += n;
    });
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && pixel_bytes == 4) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    pixels.resize(row_bytes * height);
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels.data() + row_bytes * y, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.read = true;
    return out;
}

decoded read_by_library(const bytes& file, int pixel_bytes) {
    decoded out;
    gfx::file_rows rows;
    std::string error;
    if (!rows.open(file.data(), file.size(), error)) return out;
    rows.use_pixel_bytes(pixel_bytes);
    bytes row(rows.shape().row_bytes());
    for (int y = 0; y < rows.height(); ++y) {
        if (!gfx::next_into(rows, row.data())) {
            EXPECT_FALSE(rows.error().empty());
            return out;
        }
        out.pixels.insert(out.pixels.end(), row.begin(), row.end());
    }
    out.read = true;
    return out;
}

}  // namespace

TEST(PngPlainRows, EveryFileReadsAsLibpngReadsIt) {
    auto flip = [](size_t from_end) { return [from_end](bytes& s) { s[s.size() - from_end] ^= 0x40; }; };
    struct file_case {
        const char* name;
        bool reads;
        std::function<void(png_parts&)> change;
    } cases[] = {
        {"the five filters by row", true, [](png_parts&) {}},
        {"sub throughout", true, [](png_parts& p) { p.fill(1); }},
        {"average throughout", true, [](png_parts& p) { p.fill(3); }},
        {"paeth throughout", true, [](png_parts& p) { p.fill(4); }},
        {"stored blocks beyond a megabyte", true, [](png_parts& p) { p.width = 700, p.height = 500, p.level = 0, p.fill(); }},
        {"chunks of 7 bytes", true, [](png_parts& p) { p.chunk_sizes = {7}; }},
        {"a first chunk of one byte", true, [](png_parts& p) { p.chunk_sizes = {1, 5000}; }},
        {"empty chunks between", true, [](png_parts& p) { p.chunk_sizes = {100, 0}; }},
        {"a small window", true, [](png_parts& p) { p.window_bits = 9; }},
        {"text and time after the image data", true, [](png_parts& p) { p.tail = {chunk("tEXt", {'a', 0, 'b'}), chunk("tIME", {7, 0xD0, 1, 2, 3, 4, 5})}; }},
        {"a private chunk after the image data", true, [](png_parts& p) { p.tail = {chunk("prVt", {1, 2})}; }},
        {"an unknown critical chunk after the image data", true, [](png_parts& p) { p.tail = {chunk("CRIT", {1})}; }},
        {"the stream's checksum damaged", true, [&](png_parts& p) { p.on_stream = flip(1); }},
        {"data after the stream", true, [](png_parts& p) { p.on_stream = [](bytes& s) { s.insert(s.end(), {1, 2, 3}); }; }},
        {"an image data chunk after the stream", true, [](png_parts& p) { p.tail = {chunk("IDAT", {1, 2, 3})}; }},
        {"an empty image data chunk after the stream", true, [](png_parts& p) { p.tail = {chunk("IDAT", {})}; }},
        {"a row more than the picture", true, [](png_parts& p) { p.filtered.resize(p.filtered.size() + p.row_bytes() + 1, 0); }},
        {"a row fewer than the picture", false, [](png_parts& p) { p.filtered.resize(p.filtered.size() - p.row_bytes() - 1); }},
        {"the stream cut short", false, [](png_parts& p) { p.on_stream = [](bytes& s) { s.resize(s.size() / 2); }; }},
        {"a damaged block", false, [](png_parts& p) { p.level = 1, p.on_stream = [](bytes& s) { s[2] = 0xFF, s[3] = 0xFF; }; }},
        {"an unknown filter", false, [](png_parts& p) { p.filtered[(p.row_bytes() + 1) * 5] = 5; }},
        {"no IEND", false, [](png_parts& p) { p.iend = false; }},
    };
    // On one processor the image data is inflated as the rows are read, on many ahead of them.
    for (bool one_processor : {true, false}) {
        const processors_scope processors(one_processor);
        for (int color_type : {2, 6})
            for (const file_case& c : cases) {
                png_parts parts;
                parts.color_type = color_type;
                parts.fill();
                c.change(parts);
                const bytes file = parts.file();
                for (int pixel_bytes : {3, 4}) {
                    if (color_type == 6 && pixel_bytes == 3) continue;
                    const std::string name = std::string(c.name) + ", type " + std::to_string(color_type) + ", " +
                                             std::to_string(pixel_bytes) + " bytes a pixel" +
                                             (one_processor ? ", one processor" : "");
                    const decoded expected = read_by_libpng(file, pixel_bytes), got = read_by_library(file, pixel_bytes);
                    EXPECT_EQ(expected.read, c.reads) << name;
                    EXPECT_EQ(got.read, expected.read) << name;
                    if (got.read && expected.read) {
                        EXPECT_EQ(got.pixels, expected.pixels) << name;
                    }
                }
            }
    }
}

TEST(PngPlainRows, DamageInAnyImageDataChunkFailsTheRead) {
    png_parts parts;
    parts.fill();
    parts.chunk_sizes = {300};
    const bytes sound = parts.file();
    // Each IDAT chunk's data holds 300 bytes from offset 33 + 8 on, one chunk every 312.
    for (size_t at = 41 + 150; at + 12 < sound.size(); at += 312) {
        bytes damaged = sound;
        damaged[at] ^= 0x01;
        EXPECT_FALSE(read_by_library(damaged, 4).read) << at;
        EXPECT_FALSE(read_by_libpng(damaged, 4).read) << at;
    }
    bytes end_damaged = sound;
    end_damaged[end_damaged.size() - 1] ^= 0x01;  // IEND's CRC
    EXPECT_FALSE(read_by_library(end_damaged, 4).read);
    EXPECT_TRUE(read_by_library(sound, 4).read);
}

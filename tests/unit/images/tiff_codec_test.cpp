/*
 * Tests TIFF decoding against files that libtiff writes, built from a tiff_spec and a function
 * giving every stored sample. It covers strips and tiles, contiguous and separate planes, 8 and 16
 * bits, grey, min-is-white and CIELab, and straight and associated alpha. It checks that the
 * orientation tag leaves the stored order alone and that 16-bit samples round as the PNG decoder
 * rounds them. A hand-built directory checks that huge declared sizes are refused before memory is
 * taken. The last test loads the same files by every road the library offers, on one processor and
 * on many, and expects the same pixels, and an error mentioning TIFF once a file is cut in half.
 */
#include <gtest/gtest.h>

#include <tiffio.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>

#include "image_fixtures.h"
#include "peak_memory.h"
#include "platform/gfx/dib_image.h"
#include "platform/gfx/image_codec.h"

namespace {

// The test cases fill this by brace initialisation in field order: width, height, bits,
// photometric, colours, extra, orientation, tiled, separate, compression, predictor. Reordering
// the fields would silently change their meaning.
struct tiff_spec {
    uint32_t width = 1, height = 1;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t colours = 3;         // colour samples per pixel
    // Their count is added to colours for SamplesPerPixel, and each entry becomes one ExtraSamples
    // value.
    std::vector<uint16_t> extra;  // kinds of the extra samples
    uint16_t orientation = ORIENTATION_TOPLEFT;
    bool tiled = false;  // 16 x 16 tiles, else strips of 4 rows
    bool separate = false;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t predictor = PREDICTOR_NONE;
};

using sample_fn = std::function<uint32_t(uint32_t x, uint32_t y, uint16_t sample)>;

// A TIFF written with libtiff whose stored samples come from sample(x, y, s).
std::vector<uint8_t> write_tiff(const std::string& path, const tiff_spec& t, const sample_fn& sample) {
    // The file is written through libtiff at path and read back as bytes only after TIFFClose has
    // written it out.
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    auto samples = static_cast<uint16_t>(t.colours + t.extra.size());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, t.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, t.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, t.bits);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, t.separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, t.photometric);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, t.orientation);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, t.compression);
    // A predictor is only recorded for LZW-compressed files.
    if (t.compression == COMPRESSION_LZW) TIFFSetField(tif, TIFFTAG_PREDICTOR, t.predictor);
    if (!t.extra.empty()) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(t.extra.size()), t.extra.data());
    if (t.tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
    }
    // Each sample takes 1 or 2 bytes. 16-bit samples are copied in host byte order, the order
    // libtiff expects buffers in when it writes.
    size_t bytes = t.bits / 8u;
    // Separate planes hold one sample per pixel each, with one plane per sample; contiguous files
    // have one plane holding all samples. Either way plane + k is the sample's index.
    uint16_t planes = t.separate ? samples : 1, per_plane = t.separate ? 1 : samples;
    auto put = [&](std::vector<uint8_t>& buffer, size_t index, uint32_t v) {
        auto wide = static_cast<uint16_t>(v);
        if (bytes == 2) std::memcpy(&buffer[2 * index], &wide, 2);
        else buffer[index] = static_cast<uint8_t>(v);
    };
    for (uint16_t plane = 0; plane < planes; ++plane) {
        if (!t.tiled) {
            // Strips are written one scanline at a time; TIFFWriteScanline groups them into strips
            // of the RowsPerStrip set above.
            std::vector<uint8_t> line(t.width * per_plane * bytes);
            for (uint32_t y = 0; y < t.height; ++y) {
                for (uint32_t x = 0; x < t.width; ++x)
                    for (uint16_t k = 0; k < per_plane; ++k) put(line, x * per_plane + k, sample(x, y, plane + k));
                TIFFWriteScanline(tif, line.data(), y, plane);
            }
            continue;
        }
        for (uint32_t top = 0; top < t.height; top += 16)
            for (uint32_t left = 0; left < t.width; left += 16) {
                // Every tile is a full 16x16 and zero-filled, so edge tiles past the picture stay
                // 0. A 20x18 picture needs 2 x 2 tiles.
                std::vector<uint8_t> tile(16 * 16 * per_plane * bytes, 0);
                for (uint32_t j = 0; j < 16 && top + j < t.height; ++j)
                    for (uint32_t i = 0; i < 16 && left + i < t.width; ++i)
                        for (uint16_t k = 0; k < per_plane; ++k)
                            put(tile, (j * 16 + i) * per_plane + k, sample(left + i, top + j, plane + k));
                TIFFWriteTile(tif, tile.data(), left, top, 0, plane);
            }
    }
    TIFFClose(tif);
    return read_bytes(path);
}

// With an error pointer, a failure is allowed and its reason is handed back; without one, the
// decode must succeed.
gfx::raster decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    gfx::raster out;
    std::string reason;
    bool ok = gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::tiff, out, reason);
    if (error) *error = reason;
    else EXPECT_TRUE(ok) << reason;
    return out;
}

// An 8-bit value for every sample of every pixel, stored at 16 bits as v * 257 so that
// both depths load as the same picture.
uint32_t pattern(uint32_t x, uint32_t y, uint16_t s) { return (x * 37 + y * 101 + s * 59) * 97 % 256; }

}  // namespace

// Grey files take all three channels from sample 0, min-is-white turns v into 255 - v, and alpha
// is the sample after the colours, or 255 when there is none. Pixels are blue, green, red, alpha
// in memory.
TEST(TiffCodec, EveryLayoutLoadsItsSamplesInStoredOrder) {
    scratch_folder dir;
    const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    struct { const char* name; tiff_spec spec; } cases[] = {
        {"RGB 8 strips", {20, 18, 8, PHOTOMETRIC_RGB, 3, {}, 1, false, false}},
        {"RGBA 16 strips", {20, 18, 16, PHOTOMETRIC_RGB, 3, {alpha}, 1, false, false}},
        {"RGB 16 tiles", {20, 18, 16, PHOTOMETRIC_RGB, 3, {}, 1, true, false}},
        {"RGBA 8 planes", {20, 18, 8, PHOTOMETRIC_RGB, 3, {alpha}, 1, false, true}},
        {"RGB 16 tiled planes", {20, 18, 16, PHOTOMETRIC_RGB, 3, {}, 1, true, true}},
        {"grey 16 min-is-white", {20, 18, 16, PHOTOMETRIC_MINISWHITE, 1, {}, 1, false, false}},
        {"grey+alpha 8 tiled planes", {20, 18, 8, PHOTOMETRIC_MINISBLACK, 1, {alpha}, 1, true, true}},
    };
    for (const auto& c : cases) {
        const tiff_spec& t = c.spec;
        uint32_t scale = t.bits == 16 ? 257 : 1;
        gfx::raster image = decode(write_tiff(dir.path("a.tif"), t, [&](uint32_t x, uint32_t y, uint16_t s) {
            return pattern(x, y, s) * scale;
        }));
        ASSERT_EQ(image.width, 20) << c.name;
        ASSERT_EQ(image.height, 18) << c.name;
        EXPECT_EQ(image.has_alpha, !t.extra.empty()) << c.name;
        for (uint32_t y = 0; y < t.height; ++y)
            for (uint32_t x = 0; x < t.width; ++x) {
                auto colour = [&](uint16_t s) {
                    auto v = static_cast<uint8_t>(pattern(x, y, t.colours == 3 ? s : 0));
                    return t.photometric == PHOTOMETRIC_MINISWHITE ? static_cast<uint8_t>(255 - v) : v;
                };
                const uint8_t* p = image.at(static_cast<int>(x), static_cast<int>(y));
                ASSERT_EQ(gfx::rgb(p[2], p[1], p[0]), gfx::rgb(colour(0), colour(1), colour(2)))
                    << c.name << " at " << x << "," << y;
                ASSERT_EQ(p[3], t.extra.empty() ? 255 : pattern(x, y, t.colours)) << c.name;
            }
    }
}

TEST(TiffCodec, OrientationTagLeavesTheStoredOrder) {
    scratch_folder dir;
    struct { const char* road; tiff_spec spec; } roads[] = {
        {"our strips", {3, 2, 8, PHOTOMETRIC_RGB, 3, {}, 1, false, false}},
        {"our tiles", {3, 2, 16, PHOTOMETRIC_RGB, 3, {}, 1, true, false}},
        // Two extra samples send the picture through libtiff's RGBA interface.
        {"libtiff RGBA", {3, 2, 8, PHOTOMETRIC_RGB, 3, {EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_UNSPECIFIED}, 1, false, false}},
    };
    for (const auto& road : roads)
        for (uint16_t orientation = 1; orientation <= 8; ++orientation) {
            tiff_spec t = road.spec;
            t.orientation = orientation;
            uint32_t scale = t.bits == 16 ? 257 : 1;
            gfx::raster image = decode(write_tiff(dir.path("o.tif"), t, [&](uint32_t x, uint32_t y, uint16_t s) {
                // Colours reach at most 40·5 + 20 = 220, so they fit a byte; the extra samples are
                // fully opaque.
                return s < 3 ? (40 * (y * 3 + x) + 10 * s) * scale : 255 * scale;
            }));
            ASSERT_EQ(image.width, 3);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    auto v = static_cast<uint8_t>(40 * (y * 3 + x));
                    EXPECT_EQ(color_at(image, x, y), gfx::rgb(v, static_cast<uint8_t>(v + 10), static_cast<uint8_t>(v + 20)))
                        << road.road << " orientation " << orientation << " at " << x << "," << y;
                }
        }
}

// The same 16-bit greys go through a 16-bit grey PNG, written most significant byte first, and
// through a TIFF, and each must give the same 8-bit colour.
TEST(TiffCodec, SixteenBitSamplesRoundAsPngDoes) {
    scratch_folder dir;
    const std::vector<uint16_t> values = {0x0000, 0x0080, 0x0081, 0x7F7F, 0x7FFF, 0x8000, 0x80FF, 0xFE80, 0xFF7F, 0xFFFF};
    std::vector<uint8_t> png_samples;
    for (uint16_t v : values) png_samples.insert(png_samples.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    std::vector<uint8_t> png = make_png({static_cast<int>(values.size()), 1, 0, 16, png_samples, {}, {}});
    gfx::raster from_png;
    std::string error;
    ASSERT_TRUE(gfx::decode_image(png.data(), png.size(), gfx::image_format::png, from_png, error)) << error;
    tiff_spec t{static_cast<uint32_t>(values.size()), 1, 16, PHOTOMETRIC_MINISBLACK, 1, {}, 1, false, false};
    gfx::raster from_tiff = decode(write_tiff(dir.path("g.tif"), t, [&](uint32_t x, uint32_t, uint16_t) { return values[x]; }));
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(color_at(from_tiff, static_cast<int>(i), 0), color_at(from_png, static_cast<int>(i), 0)) << std::hex << values[i];
}

TEST(TiffCodec, AlphaIsStraightAfterLoading) {
    scratch_folder dir;
    const uint16_t straight = EXTRASAMPLE_UNASSALPHA, premultiplied = EXTRASAMPLE_ASSOCALPHA;
    // Associated alpha is divided out with rounding to the nearest: 100·255/128 = 199.2 gives 199,
    // and 50·255/128 = 99.6 gives 100. At 16 bits, 0x8000 under alpha 0x8000 is full scale, 255,
    // and 0x4000 is half, 127.5, which rounds up to 128.
    struct { const char* name; uint16_t bits; uint16_t extra; std::vector<uint32_t> pixel; gfx::Color color; uint8_t a; } cases[] = {
        {"unassociated", 8, straight, {100, 50, 0, 128}, gfx::rgb(100, 50, 0), 128},
        {"associated", 8, premultiplied, {100, 50, 0, 128}, gfx::rgb(199, 100, 0), 128},
        // (201, 102, 54) at alpha 257 premultiplies to (203, 103, 54): undone at 16 bits the
        // colour comes back; cut to 8 bits first it would be lost.
        {"associated 16-bit, nearly transparent", 16, premultiplied, {203, 103, 54, 257}, gfx::rgb(201, 102, 54), 1},
        {"associated 16-bit", 16, premultiplied, {0x8000, 0x4000, 0, 0x8000}, gfx::rgb(255, 128, 0), 128},
    };
    for (const auto& c : cases) {
        tiff_spec t{1, 1, c.bits, PHOTOMETRIC_RGB, 3, {c.extra}, 1, false, false};
        gfx::raster image = decode(write_tiff(dir.path("a.tif"), t, [&](uint32_t, uint32_t, uint16_t s) { return c.pixel[s]; }));
        EXPECT_TRUE(image.has_alpha) << c.name;
        EXPECT_EQ(color_at(image, 0, 0), c.color) << c.name;
        EXPECT_EQ(image.at(0, 0)[3], c.a) << c.name;
    }
}

TEST(TiffCodec, CieLabConvertsWithTheD65White) {
    scratch_folder dir;
    // tolerance is 0 for white, black and grey and allows a few steps for the saturated sRGB
    // colours. The converted pixel is read at x = 1 of the two-pixel file.
    struct { const char* name; uint16_t colours; std::vector<uint32_t> lab; gfx::Color color; int tolerance; } cases[] = {
        {"white", 3, {255, 0, 0}, gfx::rgb(255, 255, 255), 0},
        {"black", 3, {0, 0, 0}, gfx::rgb(0, 0, 0), 0},
        {"middle grey", 3, {128, 0, 0}, gfx::rgb(119, 119, 119), 0},
        {"lightness only", 1, {255}, gfx::rgb(255, 255, 255), 0},
        {"sRGB red", 3, {136, 80, 67}, gfx::rgb(255, 0, 0), 2},
        {"sRGB blue", 3, {82, 79, 0x94}, gfx::rgb(0, 0, 255), 3},  // b* = -108
    };
    for (const auto& c : cases) {
        tiff_spec t{2, 1, 8, PHOTOMETRIC_CIELAB, c.colours, {}, 1, false, false};
        gfx::raster image = decode(write_tiff(dir.path("lab.tif"), t, [&](uint32_t, uint32_t, uint16_t s) { return c.lab[s]; }));
        const uint8_t* p = image.at(1, 0);
        EXPECT_NEAR(p[2], gfx::red_of(c.color), c.tolerance) << c.name;
        EXPECT_NEAR(p[1], gfx::green_of(c.color), c.tolerance) << c.name;
        EXPECT_NEAR(p[0], gfx::blue_of(c.color), c.tolerance) << c.name;
    }
    // 16-bit CIELab is not converted: decoding fails with a reason that names CIELab.
    std::string error;
    tiff_spec wide{1, 1, 16, PHOTOMETRIC_CIELAB, 3, {}, 1, false, false};
    decode(write_tiff(dir.path("lab16.tif"), wide, [](uint32_t, uint32_t, uint16_t) { return 0u; }), &error);
    EXPECT_NE(error.find("CIELab"), std::string::npos) << error;
}

namespace {

// A little-endian TIFF of one directory, entries of type SHORT (3) or LONG (4) with one
// value each, its directory after `data` bytes of strip data.
std::vector<uint8_t> handmade_tiff(const std::vector<std::array<uint32_t, 3>>& entries, size_t data) {
    // The header is little-endian ("II" and 42), followed by the offset of the directory, which
    // sits after 8 header bytes and `data` filler bytes of 0x80. Each entry has a count of 1, and
    // its value fills a 4-byte field, with a SHORT padded by two zero bytes. The final 0 marks the
    // end of the directory chain. Callers give the entries in rising tag order.
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(8 + data), 4);
    out.insert(out.end(), data, 0x80);
    put(static_cast<uint32_t>(entries.size()), 2);
    for (const auto& [tag, type, value] : entries) {
        put(tag, 2), put(type, 2), put(1, 4);
        put(value, type == 3 ? 2 : 4);
        if (type == 3) put(0, 2);
    }
    put(0, 4);
    return out;
}


}  // namespace

// A file of a few hundred bytes that declares 65535 x 900 pixels of 65535 samples each:
// it is refused from its directory, before any picture or strip buffer is made (not after
// clearing two buffers of 236 MB, as when libtiff was left to find out).
TEST(TiffCodec, HugeDeclaredSamplesAreRefusedBeforeAllocating) {
    scratch_folder dir;
    // These are standard baseline tags in rising order; the strip offset 8 points at the filler
    // that follows the header.
    const std::vector<uint8_t> bytes = handmade_tiff({{256, 4, 65535}, {257, 4, 900}, {258, 3, 8}, {259, 3, 1},
                                                      {262, 3, 1}, {273, 4, 8}, {277, 3, 65535}, {278, 4, 900},
                                                      {279, 4, 100}},
                                                     100);
    const std::string file = dir.path("huge.tif");
    write_bytes(file, bytes);
    struct { const char* road; std::function<bool(std::string&)> load; } roads[] = {
        {"bytes", [&](std::string& e) { gfx::raster r; return gfx::decode_image(bytes.data(), bytes.size(), gfx::image_format::unknown, r, e); }},
        {"file into a raster", [&](std::string& e) { gfx::raster r; return gfx::load_image(file, gfx::image_format::unknown, r, e); }},
        {"file into a bitmap", [&](std::string& e) { gfx::dib_image d; bool ok = d.Load(file) == gfx::image_ok; e = d.last_error(); return ok; }},
        {"file rows", [&](std::string& e) { gfx::file_rows rows; return rows.open(file, e); }},
    };
    for (const auto& road : roads) {
        // The peak is reset before each road, so one road's buffers cannot hide or inflate the
        // next road's growth.
        reset_peak_memory();
        const long before = peak_memory_kib();
        std::string error;
        EXPECT_FALSE(road.load(error)) << road.road;
        EXPECT_NE(error.find("exceed the limit"), std::string::npos) << road.road << ": " << error;
        // Growth is measured in KiB, so the limit is 32 MiB, far below the buffers the declared
        // size would need.
        EXPECT_LT(peak_memory_kib() - before, 32 * 1024) << road.road;
    }
}

// Every road reads the common layouts a row or a band at a time straight into its rows, and
// the others through libtiff's RGBA interface; they must give the stored picture, and a file
// cut short must fail on each of them.
TEST(TiffCodec, EveryRoadReadsTheSamePictureAndCutFilesFail) {
    scratch_folder dir;
    gfx::raster noise(300, 200, true);
    uint32_t seed = 5;
    // The same seeded generator as elsewhere fills every byte, alpha included.
    for (uint8_t& byte : noise.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    gfx::raster opaque_noise = noise;
    opaque_noise.has_alpha = false;
    // Every fourth byte is alpha, set to 255 here so the opaque copy matches what a file without
    // alpha loads as.
    for (size_t i = 3; i < opaque_noise.pixels.size(); i += 4) opaque_noise.pixels[i] = 255;
    auto encoded = [&](const gfx::raster& image) {
        std::vector<uint8_t> bytes;
        std::string error;
        // These two files come from the library's own TIFF encoder.
        EXPECT_TRUE(gfx::encode_image(image, gfx::image_format::tiff, bytes, error)) << error;
        return bytes;
    };
    // The stored pattern as a raster, alpha from the fourth sample when there is one.
    auto pattern_raster = [](uint32_t width, uint32_t height, bool alpha) {
        gfx::raster image(static_cast<int>(width), static_cast<int>(height), alpha);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t* p = image.at(static_cast<int>(x), static_cast<int>(y));
                p[2] = static_cast<uint8_t>(pattern(x, y, 0)), p[1] = static_cast<uint8_t>(pattern(x, y, 1));
                p[0] = static_cast<uint8_t>(pattern(x, y, 2)), p[3] = alpha ? static_cast<uint8_t>(pattern(x, y, 3)) : 255;
            }
        return image;
    };
    const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    const tiff_spec tiles{40, 36, 16, PHOTOMETRIC_RGB, 3, {alpha}, 1, true, false};
    const tiff_spec lzw_tiles{40, 36, 8, PHOTOMETRIC_RGB, 3, {alpha}, 1, true, false, COMPRESSION_LZW, PREDICTOR_HORIZONTAL};
    const tiff_spec lzw_strips{40, 36, 8, PHOTOMETRIC_RGB, 3, {}, 1, false, false, COMPRESSION_LZW, PREDICTOR_HORIZONTAL};
    // Two unspecified extra samples carry no alpha, so the expected picture is opaque and the
    // extras are dropped.
    const tiff_spec two_extra{40, 36, 8, PHOTOMETRIC_RGB, 3, {EXTRASAMPLE_UNSPECIFIED, EXTRASAMPLE_UNSPECIFIED}, 1, false, false};
    struct { const char* name; std::vector<uint8_t> bytes; gfx::raster expected; } cases[] = {
        {"RGB, LZW by scanlines", encoded(opaque_noise), opaque_noise},
        {"RGBA, LZW by scanlines", encoded(noise), noise},
        {"RGBA 16-bit tiles", write_tiff(dir.path("t.tif"), tiles, [](uint32_t x, uint32_t y, uint16_t s) { return pattern(x, y, s) * 257; }),
         pattern_raster(40, 36, true)},
        {"RGBA LZW tiles, horizontal predictor", write_tiff(dir.path("lt.tif"), lzw_tiles, pattern), pattern_raster(40, 36, true)},
        {"RGB LZW strips, horizontal predictor", write_tiff(dir.path("ls.tif"), lzw_strips, pattern), pattern_raster(40, 36, false)},
        {"two extra samples, through RGBA", write_tiff(dir.path("e.tif"), two_extra, pattern), pattern_raster(40, 36, false)},
    };
    // On one processor strips are read a scanline at a time; on many, bands of strips or
    // tiles are decoded ahead side by side.
    for (bool only_one : {false, true}) {
        for (const auto& c : cases) {
            // The processor setting is scoped to one case, so the full load and the cut load below
            // both run under it.
            processors_scope processors(only_one);
            SCOPED_TRACE(only_one ? "one processor" : "all processors");
            const std::string file = dir.path("a.tif");
            write_bytes(file, c.bytes);
            for (const loaded_picture& road : load_by_every_road(file)) {
                ASSERT_EQ(road.image.width, c.expected.width) << c.name << " by " << road.road << ": " << road.error;
                EXPECT_EQ(road.image.has_alpha, c.expected.has_alpha) << c.name << " by " << road.road;
                EXPECT_EQ(road.image.pixels, c.expected.pixels) << c.name << " by " << road.road;
            }
            // Only the first half of the bytes is kept, which cuts into the image data, so every
            // road must fail.
            write_bytes(file, std::vector<uint8_t>(c.bytes.begin(), c.bytes.begin() + static_cast<long>(c.bytes.size() / 2)));
            for (const loaded_picture& road : load_by_every_road(file)) {
                // A failed load must leave no picture behind, and its error must mention TIFF.
                EXPECT_TRUE(road.image.empty()) << c.name << " cut, by " << road.road;
                EXPECT_NE(road.error.find("TIFF"), std::string::npos) << c.name << " cut, by " << road.road << ": " << road.error;
            }
        }
    }
}

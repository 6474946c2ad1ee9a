/*
 * Exercises the image codec layer. encode_image turns a raster into the bytes of a chosen format,
 * and decode_image turns bytes back into a raster, finding the format from the content when the
 * hint is unknown. Round trips check that pixels and the alpha flag survive the lossless formats
 * and that lossy or palette formats stay close. Hand-written byte arrays cover layouts the encoder
 * never writes. Truncated, oversized and unrecognised inputs must fail with an error text, and the
 * last test checks how a platform encoder is chosen from a file name.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "image_fixtures.h"
#include "platform/gfx/image_codec.h"

using gfx::image_format;

namespace {

// The alpha sample differs from the opaque one only in the alpha list passed, so a format that
// drops alpha should decode to exactly the opaque sample.
gfx::raster sample(bool alpha) {
    // Red and blue differ in every colour, so a swapped byte order cannot pass.
    return make_raster(5, 3, {gfx::rgb(200, 10, 30), gfx::rgb(1, 2, 250), gfx::rgb(90, 180, 7), gfx::rgb(255, 255, 255)},
                       alpha ? std::vector<uint8_t>{0, 128, 255, 17, 3} : std::vector<uint8_t>{});
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot return a value. On failure
// the error text is printed and the bytes still go on to the decode.
std::vector<uint8_t> encode(const gfx::raster& image, image_format format) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(gfx::encode_image(image, format, bytes, error)) << error;
    return bytes;
}

// The unknown hint makes the decoder identify the format from the bytes alone, which the
// round-trip test relies on.
bool decode(const std::vector<uint8_t>& bytes, gfx::raster& out, image_format hint = image_format::unknown) {
    std::string error;
    return gfx::decode_image(bytes.data(), bytes.size(), hint, out, error);
}

}  // namespace

TEST(Codecs, LosslessRoundTripsFoundByContent) {
    struct { image_format format; bool keeps_alpha; } cases[] = {
        {image_format::png, true}, {image_format::bmp, true}, {image_format::tga, true},
        {image_format::tiff, true}, {image_format::gif, false}, {image_format::ico, true},
        {image_format::pcx, false}, {image_format::ras, false}, {image_format::pnm, false},
        {image_format::jp2, true},  {image_format::jpc, true},
    };
    for (const auto& c : cases)
        for (bool alpha : {false, true}) {
            gfx::raster image = sample(alpha);
            gfx::raster back;
            ASSERT_TRUE(decode(encode(image, c.format), back)) << static_cast<int>(c.format);
            bool expect_alpha = (alpha && c.keeps_alpha) || c.format == image_format::ico;  // icons carry a mask
            EXPECT_EQ(back.has_alpha, expect_alpha) << static_cast<int>(c.format) << " alpha " << alpha;
            // When alpha is not expected, the decoded pixels are compared against the opaque
            // sample instead.
            if (!expect_alpha) image = sample(false);
            EXPECT_EQ(back.pixels, image.pixels) << static_cast<int>(c.format) << " alpha " << alpha;
        }
}

// JPEG is lossy, so the centre pixel is checked within 4 per channel. The bytes are in blue,
// green, red, alpha order, which the distinct red and blue values make visible, and the decoded
// picture is fully opaque.
TEST(Codecs, JpegKeepsColoursCloselyAndByteOrder) {
    gfx::raster image = make_raster(16, 16, {gfx::rgb(220, 40, 10)});
    gfx::raster back;
    ASSERT_TRUE(decode(encode(image, image_format::jpeg), back));
    EXPECT_FALSE(back.has_alpha);
    const uint8_t* p = back.at(8, 8);
    EXPECT_NEAR(p[2], 220, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[0], 10, 4);
    EXPECT_EQ(p[3], 255);
}

// The gradient has more distinct colours than a GIF palette holds, so the encoder must reduce
// them. The far corners are checked within 24 of 248, the value x * 8 and y * 8 reach at 31.
TEST(Codecs, GifQuantisesPicturesOfManyColours) {
    gfx::raster image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 8), p[2] = static_cast<uint8_t>(x + y);
        }
    gfx::raster back;
    ASSERT_TRUE(decode(encode(image, image_format::gif), back));
    EXPECT_NEAR(back.at(31, 0)[0], 248, 24);
    EXPECT_NEAR(back.at(0, 31)[1], 248, 24);
}

TEST(Codecs, PlainThirtyTwoBitBitmapLoadsOpaque) {
    // BITMAPINFOHEADER, 32 bits, BI_RGB, one pixel whose fourth byte is 0.
    std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                1, 0, 32, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                30, 20, 10, 0};
    gfx::raster image;
    // With BI_RGB the fourth byte is not alpha, so the zero stored there must be ignored and the
    // pixel reported opaque with alpha 255.
    ASSERT_TRUE(decode(bmp, image));
    EXPECT_FALSE(image.has_alpha);
    EXPECT_EQ(color_at(image, 0, 0), gfx::rgb(10, 20, 30));
    EXPECT_EQ(image.at(0, 0)[3], 255);
}

TEST(Codecs, IndexedBitmapsLoadAsTheirColours) {
    // 8-bit palette bitmap, 2 x 2, bottom row first: indices 1 0 / 0 1.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                1, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 200, 100, 50, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    gfx::raster image;
    ASSERT_TRUE(decode(bmp, image));
    EXPECT_FALSE(image.has_alpha);
    // Because rows are stored bottom first, y = 1 is the first stored row: x = 0 there uses index
    // 1 and x = 1 uses index 0.
    EXPECT_EQ(color_at(image, 0, 1), gfx::rgb(50, 100, 200));
    EXPECT_EQ(color_at(image, 1, 1), gfx::rgb(0, 0, 0));
    EXPECT_EQ(color_at(image, 1, 0), gfx::rgb(50, 100, 200));
}

// Each format is encoded from a valid 16 x 16 picture, then cut to 1, 10 or 30 bytes, half its
// length or nine tenths of it. Every cut must make decode return false and fill the error text,
// never yield a partial picture.
TEST(Codecs, DamagedFilesOfEachFormatFailCleanly) {
    for (image_format format : {image_format::png, image_format::jpeg, image_format::bmp, image_format::gif,
                                image_format::tiff, image_format::tga, image_format::ico, image_format::pcx,
                                image_format::wbmp, image_format::pnm, image_format::ras, image_format::pgx,
                                image_format::jp2, image_format::jpc}) {
        std::vector<uint8_t> good = encode(make_raster(16, 16, {gfx::rgb(9, 99, 199), gfx::rgb(1, 2, 3)}), format);
        for (size_t cut : {size_t{1}, size_t{10}, size_t{30}, good.size() / 2, good.size() * 9 / 10}) {
            // The cast gives the iterator offset a signed type.
            std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
            gfx::raster out;
            std::string error;
            EXPECT_FALSE(gfx::decode_image(bytes.data(), bytes.size(), format, out, error))
                << static_cast<int>(format) << " cut at " << cut;
            EXPECT_FALSE(error.empty());
        }
    }
}

// WBMP keeps one bit per pixel split at half brightness, while PGX keeps one grey level weighted
// from the three channels.
TEST(Codecs, OneBitAndGreyFormatsKeepBrightness) {
    gfx::raster image = make_raster(9, 2, {gfx::rgb(255, 255, 255), gfx::rgb(0, 0, 0), gfx::rgb(200, 10, 10)});
    gfx::raster back;
    ASSERT_TRUE(decode(encode(image, image_format::wbmp), back));  // no signature: tried when nothing else fits
    EXPECT_EQ(color_at(back, 0, 0), gfx::rgb(255, 255, 255));
    EXPECT_EQ(color_at(back, 1, 0), gfx::rgb(0, 0, 0));
    EXPECT_EQ(color_at(back, 8, 1), gfx::rgb(0, 0, 0));  // dark red is below half brightness
    ASSERT_TRUE(decode(encode(image, image_format::pgx), back));
    EXPECT_EQ(color_at(back, 0, 0), gfx::rgb(255, 255, 255));
    EXPECT_EQ(color_at(back, 2, 0), gfx::rgb(67, 67, 67));  // 0.299 * 200 + 0.587 * 10 + 0.114 * 10
}

// Hand-written files in layouts the encoder does not produce, each checked by its top-left and
// bottom-right pixel colours. The P1 row shows that its digits need no blanks between them.
TEST(Codecs, SmallFormatsReadTheirOtherLayouts) {
    struct { const char* name; std::vector<uint8_t> bytes; gfx::Color first, last; } cases[] = {
        {"P1 without blanks", {'P', '1', ' ', '3', ' ', '1', '\n', '1', '0', '1'}, gfx::rgb(0, 0, 0), gfx::rgb(0, 0, 0)},
        {"P2 16-bit max", {'P', '2', '\n', '#', 'c', '\n', '2', ' ', '1', ' ', '1', '0', '0', '0', ' ', '0', ' ', '1', '0', '0', '0'},
         gfx::rgb(0, 0, 0), gfx::rgb(255, 255, 255)},
        {"P3", {'P', '3', ' ', '1', ' ', '1', ' ', '2', ' ', '2', ' ', '1', ' ', '0'}, gfx::rgb(255, 128, 0), gfx::rgb(255, 128, 0)},
        {"P4", {'P', '4', ' ', '9', ' ', '1', '\n', 0x7F, 0x80}, gfx::rgb(255, 255, 255), gfx::rgb(0, 0, 0)},
        {"PGX signed 12-bit", {'P', 'G', ' ', 'L', 'M', ' ', '-', '1', '2', ' ', '2', ' ', '1', '\n', 0xFF, 0x07, 0x00, 0xF8},
         gfx::rgb(255, 255, 255), gfx::rgb(0, 0, 0)},
        {"RAS run-length 8-bit", {0x59, 0xA6, 0x6A, 0x95, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0x80, 2, 0x40, 0x80, 0},
         gfx::rgb(0x40, 0x40, 0x40), gfx::rgb(0x40, 0x40, 0x40)},
    };
    for (const auto& c : cases) {
        gfx::raster image;
        ASSERT_TRUE(decode(c.bytes, image)) << c.name;
        EXPECT_EQ(color_at(image, 0, 0), c.first) << c.name;
        EXPECT_EQ(color_at(image, image.width - 1, image.height - 1), c.last) << c.name;
    }
}

// The declared size far exceeds what 253 bytes can hold at any of these bit depths. The decoder
// must notice this from the data length and refuse, naming the row count, before reserving memory
// for the picture.
TEST(Codecs, BitmapPromisingMorePixelsThanItHoldsIsRefusedBeforeAllocating) {
    // 253 bytes whose header declares 2554 x 18803 pixels.
    for (int bpp : {1, 8, 24, 32}) {
        std::vector<uint8_t> bmp(253, 0);
        std::vector<uint8_t> header = {'B', 'M', 253, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                       0xFA, 0x09, 0, 0, 0x73, 0x49, 0, 0, 1, 0, static_cast<uint8_t>(bpp), 0};
        std::copy(header.begin(), header.end(), bmp.begin());
        if (bpp <= 8) bmp[46] = 2;  // two palette entries
        gfx::raster out;
        std::string error;
        EXPECT_FALSE(gfx::decode_image(bmp.data(), bmp.size(), image_format::bmp, out, error)) << bpp;
        EXPECT_NE(error.find("the header promises 18803 rows"), std::string::npos) << bpp << ": " << error;
    }
}

// The icon encoder refuses a width of 257, and wmf and unknown have no encoder, so all three calls
// return false.
TEST(Codecs, IconTooLargeAndFormatsWithoutEncoderAreRefused) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(gfx::encode_image(gfx::raster(257, 1), image_format::ico, bytes, error));
    EXPECT_FALSE(gfx::encode_image(gfx::raster(1, 1), image_format::wmf, bytes, error));
    EXPECT_FALSE(gfx::encode_image(gfx::raster(1, 1), image_format::unknown, bytes, error));
}

// Plain text matches no signature, so decoding with an unknown hint fails with an error containing
// "unknown". Passing wmf as the hint fails too.
TEST(Codecs, UnknownContentIsRefused) {
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    gfx::raster out;
    std::string error;
    EXPECT_FALSE(gfx::decode_image(text.data(), text.size(), image_format::unknown, out, error));
    EXPECT_NE(error.find("unknown"), std::string::npos) << error;
    EXPECT_FALSE(gfx::decode_image(text.data(), text.size(), image_format::wmf, out, error));
}

// Only the extension after the file name's last dot counts, in any letter case. A dot in a folder
// name is ignored, dib maps to bmp, and tga or a missing extension gives unknown.
TEST(Codecs, PlatformEncoderFollowsTheName) {
    struct { const char* name; image_format format; } cases[] = {
        {"a.PNG", image_format::png}, {"b.jpeg", image_format::jpeg}, {"dir.x/c.Tif", image_format::tiff},
        {"d.gif", image_format::gif}, {"e.dib", image_format::bmp}, {"f.tga", image_format::unknown},
        {"noext", image_format::unknown}, {"dir.png/noext", image_format::unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(gfx::platform_format_for_name(c.name), c.format) << c.name;
}

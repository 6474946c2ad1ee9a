#include <gtest/gtest.h>

#include <stdio.h>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include <cstdlib>
#include <functional>

#include "image_fixtures.h"
#include "platform/gfx/image_codec.h"

namespace {

// A JPEG written with libjpeg directly, for the colour spaces our encoder does not write.
std::vector<uint8_t> write_jpeg(int width, int height, int components, J_COLOR_SPACE space,
                                const std::function<uint8_t(int x, int y, int c)>& sample) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> line(static_cast<size_t>(width) * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) line[static_cast<size_t>(x) * components + c] = sample(x, y, c);
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> noise_jpeg(int width, int height) {
    gfx::raster image(width, height);
    uint32_t seed = 11;
    for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(gfx::encode_image(image, gfx::image_format::jpeg, bytes, error)) << error;
    return bytes;
}

}  // namespace

// Every road decodes a JPEG a scanline at a time straight into its rows, 3 or 4 bytes a
// pixel; they must give the same picture, and a file cut short must fail on each of them.
TEST(JpegRows, EveryRoadReadsTheSamePictureAndCutFilesFail) {
    scratch_folder dir;
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<gfx::Color(int x, int y)> expected;  // null: only the roads are compared
    } cases[] = {
        // Noise makes a file many times larger than the reader's buffer.
        {"colour noise", noise_jpeg(640, 480), nullptr},
        {"grey", write_jpeg(64, 48, 1, JCS_GRAYSCALE, [](int x, int, int) { return static_cast<uint8_t>(x * 4); }),
         [](int x, int) { auto v = static_cast<uint8_t>(x * 4); return gfx::rgb(v, v, v); }},
        // libjpeg marks CMYK as Adobe's, whose samples are stored inverted: C, M, Y times K.
        {"CMYK", write_jpeg(32, 16, 4, JCS_CMYK, [](int, int, int c) { return static_cast<uint8_t>(c == 3 ? 255 : 200 - 60 * c); }),
         [](int, int) { return gfx::rgb(200, 140, 80); }},
    };
    for (const auto& c : cases) {
        const std::string file = dir.path("a.jpg");
        write_bytes(file, c.bytes);
        std::vector<loaded_picture> roads = load_by_every_road(file);
        const gfx::raster& first = roads[0].image;
        ASSERT_FALSE(first.empty()) << c.name << ": " << roads[0].error;
        EXPECT_FALSE(first.has_alpha) << c.name;
        for (const loaded_picture& road : roads) {
            ASSERT_EQ(road.image.pixels, first.pixels) << c.name << " by " << road.road << ": " << road.error;
            EXPECT_FALSE(road.image.has_alpha) << c.name << " by " << road.road;
        }
        for (int y = 0; c.expected && y < first.height; ++y)
            for (int x = 0; x < first.width; ++x) {
                gfx::Color want = c.expected(x, y), got = color_at(first, x, y);
                ASSERT_NEAR(gfx::red_of(got), gfx::red_of(want), 3) << c.name << " at " << x << "," << y;
                ASSERT_NEAR(gfx::green_of(got), gfx::green_of(want), 3) << c.name << " at " << x << "," << y;
                ASSERT_NEAR(gfx::blue_of(got), gfx::blue_of(want), 3) << c.name << " at " << x << "," << y;
            }

        write_bytes(file, std::vector<uint8_t>(c.bytes.begin(), c.bytes.begin() + static_cast<long>(c.bytes.size() / 2)));
        for (const loaded_picture& road : load_by_every_road(file)) {
            EXPECT_TRUE(road.image.empty()) << c.name << " cut, by " << road.road;
            EXPECT_NE(road.error.find("JPEG"), std::string::npos) << c.name << " cut, by " << road.road << ": " << road.error;
        }
    }
}

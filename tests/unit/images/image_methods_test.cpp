/*
 * Tests the file-to-file image methods. They measure a picture and the box of its non-white
 * pixels, trim to that box, and turn a key colour into transparency, from one picture or from two.
 * Others crop to visible alpha, blend an alpha picture over another and read named data. Each
 * method's error text for unreadable input is checked as well. The fixture saves small rasters
 * into the scratch folder, and results are read back with load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

namespace {

class ImageMethods : public ImageTestEnv {
protected:
    // A 4 x 4 white picture with one red pixel at (2, 1).
    std::string white_with_red(const std::string& name = "in.png") {
        gfx::raster image = make_raster(4, 4, {gfx::rgb(255, 255, 255)});
        uint8_t* p = image.at(2, 1);
        // Bytes are blue, green, red, so this pixel is pure red.
        p[0] = 0, p[1] = 0, p[2] = 255;
        return save(name, image);
    }
};

// The colour that make_alpha and make_alpha2 give to the pixels they make transparent.
constexpr gfx::Color transparent = alpha_transparent_color;

}  // namespace

TEST_F(ImageMethods, SizeAndTrimOfTheRedPixel) {
    std::string in = white_with_red();
    // extent gives the full size and the box of non-white pixels, here the single red pixel at (2,
    // 1).
    std::optional<image_extent> extent = get_image_size(in);
    ASSERT_TRUE(extent);
    EXPECT_EQ((std::vector<int>{extent->width, extent->height, extent->xmin, extent->ymin, extent->xmax, extent->ymax}),
              (std::vector<int>{4, 4, 2, 1, 2, 1}));
    EXPECT_TRUE(debugger_holds("SIZE: 4, 4 MIN: 2, 1 MAX: 2, 1"));
    ASSERT_TRUE(trim_image(in, path("trimmed.bmp")));
    // A first byte of 'B' shows the output was written as BMP, following the extension.
    EXPECT_EQ(read_bytes(path("trimmed.bmp"))[0], 'B');
    gfx::raster out = load("trimmed.bmp");
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.height, 1);
    EXPECT_EQ(color_at(out, 0, 0), gfx::rgb(255, 0, 0));
}

TEST_F(ImageMethods, SizeIsTheSameFromEveryKindOfFile) {
    // Plain PNG files are measured as they are decoded, interlaced ones and other formats
    // from the whole picture.
    const int width = 9, height = 7;
    gfx::raster image = make_raster(width, height, {gfx::rgb(255, 255, 255)});
    // Zero green makes these three pixels non-white, so the box runs from (2, 1) to (6, 5).
    for (auto [x, y] : {std::pair{2, 1}, {6, 5}, {4, 3}}) image.at(x, y)[1] = 0;
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) samples.insert(samples.end(), {image.at(x, y)[2], image.at(x, y)[1], image.at(x, y)[0]});
    // This interlaced PNG is written through libpng directly, so the whole-picture route is tested
    // as well.
    write_bytes(path("interlaced.png"), make_png({width, height, 2, 8, samples, {}, {}, true}));
    for (const std::string& file : {save("plain.png", image), save("picture.bmp", image), path("interlaced.png")}) {
        std::optional<image_extent> extent = get_image_size(file);
        ASSERT_TRUE(extent) << file;
        EXPECT_EQ((std::vector<int>{extent->width, extent->height, extent->xmin, extent->ymin, extent->xmax, extent->ymax}),
                  (std::vector<int>{width, height, 2, 1, 6, 5}))
            << file;
    }
}

TEST_F(ImageMethods, AllWhiteGivesAnInvertedBox) {
    std::string in = save("white.png", make_raster(3, 2, {gfx::rgb(255, 255, 255)}));
    std::optional<image_extent> extent = get_image_size(in);
    ASSERT_TRUE(extent);
    // With no non-white pixel, the minimum stays at (width - 1, height - 1) = (2, 1) and the
    // maximum at (0, 0). Trimming that inverted box fails to save.
    EXPECT_EQ((std::vector<int>{extent->xmin, extent->ymin, extent->xmax, extent->ymax}), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_FALSE(trim_image(in, path("out.png")));
    EXPECT_TRUE(error_says("Could not save image: " + path("out.png")));
}

TEST_F(ImageMethods, MakeAlphaCutsTheKeyOutAsPngWhateverTheName) {
    std::string in = white_with_red();
    ASSERT_TRUE(make_alpha(in, path("mask.jpg"), false, 0xFFFFFF));
    // Byte 1 of the PNG signature is 'P', so the output is PNG despite the .jpg name.
    EXPECT_EQ(read_bytes(path("mask.jpg"))[1], 'P');
    gfx::raster mask = load("mask.jpg");
    ASSERT_EQ(mask.width, 4);
    EXPECT_TRUE(mask.has_alpha);
    int clear = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (x == 2 && y == 1) {
                EXPECT_EQ(color_at(mask, x, y), gfx::rgb(255, 0, 0));
                EXPECT_EQ(mask.at(x, y)[3], 255);
            } else {
                // Counts pixels that became the transparent colour with alpha 0. That should be
                // all 16 except the red one.
                clear += color_at(mask, x, y) == transparent && mask.at(x, y)[3] == 0;
            }
    EXPECT_EQ(clear, 15);

    ASSERT_TRUE(make_alpha(in, path("trim.png"), true, 0xFFFFFF));
    gfx::raster trimmed = load("trim.png");
    EXPECT_EQ(trimmed.width, 1);
    EXPECT_EQ(trimmed.height, 1);
    EXPECT_EQ(color_at(trimmed, 0, 0), gfx::rgb(255, 0, 0));
}

TEST_F(ImageMethods, KeyIsComparedAsColorrefSoByteOrderMatters) {
    // Pixel RGB(200, 20, 10); the key RGB(10, 20, 200) is its byte-swapped twin.
    std::string in = save("twin.png", make_raster(2, 1, {gfx::rgb(200, 20, 10), gfx::rgb(10, 20, 200)}));
    // The key matches pixel (1, 0) exactly, while (0, 0), its byte-swapped twin, stays opaque and
    // unchanged.
    ASSERT_TRUE(make_alpha(in, path("out.png"), false, gfx::rgb(10, 20, 200)));
    gfx::raster out = load("out.png");
    EXPECT_EQ(out.at(0, 0)[3], 255);
    EXPECT_EQ(color_at(out, 0, 0), gfx::rgb(200, 20, 10));
    EXPECT_EQ(out.at(1, 0)[3], 0);
}

TEST_F(ImageMethods, TrimmingOnlyTheKeyFailsExceptForOnePixel) {
    std::string two = save("two.png", make_raster(2, 2, {gfx::rgb(1, 2, 3)}));
    // When every pixel of a 2 x 2 picture is the key, trimming leaves nothing and saving fails. A
    // one-pixel picture still saves, fully transparent.
    EXPECT_FALSE(make_alpha(two, path("out.png"), true, gfx::rgb(1, 2, 3)));
    EXPECT_TRUE(error_says("Cannot save trimmed Alpha Image: " + path("out.png")));
    std::string one = save("one.png", make_raster(1, 1, {gfx::rgb(1, 2, 3)}));
    ASSERT_TRUE(make_alpha(one, path("one_out.png"), true, gfx::rgb(1, 2, 3)));
    gfx::raster out = load("one_out.png");
    EXPECT_EQ(out.at(0, 0)[3], 0);
    EXPECT_FALSE(make_alpha(one, path("missing/x.png"), false, 0));
    EXPECT_TRUE(error_says("Cannot save Alpha Image: " + path("missing/x.png")));
}

TEST_F(ImageMethods, MakeAlpha2TestsTheKeyFirstThenEquality) {
    // first: key, same, differs; second: same colour at the key pixel, same, other
    std::string first = save("a.png", make_raster(3, 1, {gfx::rgb(0, 255, 0), gfx::rgb(5, 5, 5), gfx::rgb(9, 9, 9)}));
    std::string second = save("b.png", make_raster(3, 1, {gfx::rgb(0, 255, 0), gfx::rgb(5, 5, 5), gfx::rgb(70, 80, 90)}));
    // The key in the first picture gives transparent with alpha 0. A colour that is the same in
    // both stays opaque. A colour that differs takes the second picture's colour with alpha 100.
    ASSERT_TRUE(make_alpha2(first, second, path("out.png"), false, gfx::rgb(0, 255, 0)));
    gfx::raster out = load("out.png");
    EXPECT_EQ(color_at(out, 0, 0), transparent);
    EXPECT_EQ(out.at(0, 0)[3], 0);
    EXPECT_EQ(color_at(out, 1, 0), gfx::rgb(5, 5, 5));
    EXPECT_EQ(out.at(1, 0)[3], 255);
    EXPECT_EQ(color_at(out, 2, 0), gfx::rgb(70, 80, 90));
    EXPECT_EQ(out.at(2, 0)[3], 100);

    ASSERT_TRUE(make_alpha2(first, second, path("trim.png"), true, gfx::rgb(0, 255, 0)));
    // The transparent key column at x = 0 is cut off, leaving width 2.
    EXPECT_EQ(load("trim.png").width, 2);

    std::string taller = save("c.png", make_raster(3, 2, {gfx::rgb(1, 1, 1)}));
    // A 3 x 1 and a 3 x 2 picture are refused before anything is written.
    EXPECT_FALSE(make_alpha2(first, taller, path("x.png"), false, 0));
    EXPECT_TRUE(error_says("Cannot create alpha image. Input images are not the same size"));
}

TEST_F(ImageMethods, TrimAlphaCropsToVisiblePixels) {
    // Only the centre has visible alpha, so the crop is 1 x 1 and keeps alpha 200 even when
    // written to a .gif.
    std::string in = save("alpha.png", make_raster(3, 3, {gfx::rgb(9, 8, 7)}, {0, 0, 0, 0, 200, 0, 0, 0, 0}));
    ASSERT_TRUE(trim_alpha(in, path("out.gif")));
    gfx::raster out = load("out.gif");
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.at(0, 0)[3], 200);
    std::string opaque = save("opaque.png", make_raster(2, 2, {gfx::rgb(1, 1, 1)}));
    ASSERT_TRUE(trim_alpha(opaque, path("out2.png")));
    EXPECT_EQ(load("out2.png").width, 2);
}

TEST_F(ImageMethods, MergeAlphaImage) {
    // Over-picture alphas cycle by index with width 2: (0, 0) is 128, (1, 0) is 4 and (0, 1),
    // index 2, is 251. Only the shared 2 x 2 area is blended.
    std::string base = save("base.png", make_raster(3, 2, {gfx::rgb(0, 0, 0)}, {77}));
    std::string over = save("over.png", make_raster(2, 3, {gfx::rgb(255, 100, 50)}, {128, 4, 251}));
    ASSERT_TRUE(merge_alpha_image(base, over, path("merged.png")));
    gfx::raster out = load("merged.png");
    // For example, green: 128 x 100 / 255 = 50.2, truncated to 50.
    EXPECT_EQ(color_at(out, 0, 0), gfx::rgb(128, 50, 25));  // alpha 128: ((255-128)*0 + 128*c) / 255
    EXPECT_EQ(color_at(out, 1, 0), gfx::rgb(0, 0, 0));      // alpha 4: stays
    EXPECT_EQ(color_at(out, 0, 1), gfx::rgb(255, 100, 50));  // alpha 251: taken
    EXPECT_EQ(color_at(out, 2, 0), gfx::rgb(0, 0, 0));      // outside the common area
    EXPECT_EQ(out.at(0, 0)[3], 77);                          // the first image's alpha stays

    std::string solid = save("solid.png", make_raster(2, 2, {gfx::rgb(4, 5, 6)}));
    // An over picture without alpha replaces the colours of the shared area outright.
    ASSERT_TRUE(merge_alpha_image(base, solid, path("solid_out.png")));
    EXPECT_EQ(color_at(load("solid_out.png"), 1, 1), gfx::rgb(4, 5, 6));

    EXPECT_FALSE(merge_alpha_image(base, solid, path("missing/out.png")));
    EXPECT_TRUE(error_says("Could not save image: " + path("missing/out.png")));
}

// The merge reads both files a row at a time as it writes: a JPEG colour picture under a
// PNG alpha picture gives the blend over the decoded colours, and a file whose damage shows
// only at a late row is still reported as the load failure of that image, writing nothing.
TEST_F(ImageMethods, MergeAlphaReadsRowsAndReportsLateDamageAsALoadFailure) {
    std::string error;
    gfx::raster colour = make_raster(8, 8, {gfx::rgb(40, 90, 200)});
    // JPEG is lossy, so the expected blend is worked out from the decoded colours, not from the
    // colours saved.
    ASSERT_TRUE(gfx::save_image(colour, path("colour.jpg"), gfx::image_format::jpeg, error)) << error;
    gfx::raster decoded = load("colour.jpg");
    // Alphas cycle 128, 255, 0 over index y x 8 + x, which the expected values below repeat.
    std::string over = save("over.png", make_raster(8, 12, {gfx::rgb(250, 10, 0)}, {128, 255, 0}));
    ASSERT_TRUE(merge_alpha_image(path("colour.jpg"), over, path("merged.png")));
    gfx::raster out = load("merged.png");
    EXPECT_FALSE(out.has_alpha);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t* under = decoded.at(x, y);
            const int a = (y * 8 + x) % 3 == 0 ? 128 : (y * 8 + x) % 3 == 1 ? 255 : 0;
            const uint8_t top[3] = {0, 10, 250};
            uint8_t want[3];
            for (int c = 0; c < 3; ++c)
                want[c] = a == 0 ? under[c] : a == 255 ? top[c] : static_cast<uint8_t>((127 * under[c] + 128 * top[c]) / 255);
            ASSERT_TRUE(std::equal(want, want + 3, out.at(x, y))) << x << "," << y;
        }

    std::vector<uint8_t> jpeg = read_bytes(path("colour.jpg"));
    // Keeping only the first three quarters of the JPEG damages rows partway down.
    write_bytes(path("cut.jpg"), std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 3 / 4)));
    // The second file is taller than the first: its damaged end lies past the shared rows.
    std::vector<uint8_t> png = read_bytes(over);
    png[png.size() - 13] ^= 1;  // the checksum of the last pixel data
    write_bytes(path("damaged.png"), png);
    struct { std::string first, second, message; } cases[] = {
        {path("cut.jpg"), over, "Could not load image1: " + path("cut.jpg")},
        {path("colour.jpg"), path("damaged.png"), "Could not load image2: " + path("damaged.png")},
    };
    for (const auto& c : cases) {
        // Errors are cleared so that each case's messages are checked alone.
        errors.clear();
        EXPECT_FALSE(merge_alpha_image(c.first, c.second, path("late.png"))) << c.message;
        EXPECT_TRUE(error_says(c.message)) << c.message;
        EXPECT_FALSE(error_says("Could not save image")) << c.message;
        // A late load failure must leave no output file behind.
        EXPECT_FALSE(std::filesystem::exists(path("late.png"))) << c.message;
    }
}

TEST_F(ImageMethods, GetImageData) {
    std::string in = save("in.png", make_raster(4, 2, {gfx::rgb(1, 1, 1)}));
    // Results come back as a variant. "height_to_width" is 2 / 4 = 0.5, and a name in the wrong
    // case gives an empty value.
    EXPECT_EQ(std::get<int>(get_image_data(in, "width")), 4);
    EXPECT_EQ(std::get<int>(get_image_data(in, "height")), 2);
    EXPECT_DOUBLE_EQ(std::get<double>(get_image_data(in, "height_to_width")), 0.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(get_image_data(in, "Width")));
    EXPECT_TRUE(debugger_holds("image name: " + in));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(get_image_data(path("none.png"), "width")));
    EXPECT_TRUE(error_says("Image not found: " + path("none.png")));
}

TEST_F(ImageMethods, UnreadableInputsAreReportedPerMethod) {
    std::string bad = path("bad.png");
    // Only the start of a PNG signature, so every method fails to decode this file.
    write_bytes(bad, {0x89, 'P', 'N', 'G'});
    std::string good = white_with_red();
    // All seven calls run while the array is being built, before any check. The alpha methods
    // report "Could not create load image", and the others report their own texts.
    struct { bool answer; std::string message; } cases[] = {
        {make_alpha(bad, path("o.png"), false, 0), "Could not create load image : " + bad},
        {make_alpha2(good, bad, path("o.png"), false, 0), "Could not create load image : " + bad},
        {trim_alpha(bad, path("o.png")), "Could not create load image : " + bad},
        {trim_image(bad, path("o.png")), "Could not load image: " + bad},
        {get_image_size(bad).has_value(), "Could not load image: " + bad},
        {merge_alpha_image(bad, good, path("o.png")), "Could not load image1: " + bad},
        {merge_alpha_image(good, bad, path("o.png")), "Could not load image2: " + bad},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.answer) << c.message;
        EXPECT_TRUE(error_says(c.message)) << c.message;
    }
}

/*
 * Tests make_tileable and adjust_illumination from the image methods. make_tileable trims both
 * sides to even numbers and writes four working files to the temporary folder: diagonal.png (the
 * input shifted by half its size), a linear or radial mask, and two merge images. It then writes
 * the output as the mask-weighted blend of the input and the shifted copy. The TextureMethods
 * fixture adds a ramp picture whose channels rise with x and y, and the helpers measure the
 * largest channel jump across the wrap-around seams and between inner neighbours.
 * adjust_illumination fits a straight line to the lightness of the columns, evens it out to the
 * centre column's value, keeps alpha and always writes PNG.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/files/bws_folders.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_image_methods.h"

namespace {

class TextureMethods : public ImageTestEnv {
protected:
    // A picture whose channels rise with x and y, so any seam is a jump between neighbours.
    gfx::raster ramp(int width, int height) {
        gfx::raster image = make_raster(width, height, {0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = image.at(x, y);
                // Bytes are stored blue, green, red: red rises with x, green with y, and blue with
                // both. Each stays below 200, so in-picture steps are small compared to the wrap
                // from the last column to the first.
                p[2] = static_cast<uint8_t>(200 * x / width), p[1] = static_cast<uint8_t>(200 * y / height);
                p[0] = static_cast<uint8_t>(100 * x / width + 100 * y / height);
            }
        return image;
    }
};

int largest_step(const gfx::raster& image, int x1, int y1, int x2, int y2) {
    int step = 0;
    // Only the three colour bytes are compared; alpha, if there is any, is left out.
    for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(image.at(x1, y1)[c] - image.at(x2, y2)[c]));
    return step;
}

// Largest channel jump across the wrap-around seams, and across every pair of neighbours.
std::pair<int, int> seam_and_inner_steps(const gfx::raster& image) {
    int seam = 0, inner = 0;
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y) {
        // The last column is compared with the first and the last row with the first, the pixels
        // that meet when the picture is tiled.
        seam = std::max(seam, largest_step(image, w - 1, y, 0, y));
        for (int x = 0; x + 1 < w; ++x) inner = std::max(inner, largest_step(image, x, y, x + 1, y));
    }
    for (int x = 0; x < w; ++x) {
        seam = std::max(seam, largest_step(image, x, h - 1, x, 0));
        for (int y = 0; y + 1 < h; ++y) inner = std::max(inner, largest_step(image, x, y, x, y + 1));
    }
    return {seam, inner};
}

int red_at(const gfx::raster& image, int x, int y) { return image.at(x, y)[2]; }

}  // namespace

// The cases show which mode letters matter: "r" gives a radial mask, while "l", "R" and "" all
// give linear. An odd side loses one pixel, so 5x3 becomes 4x2 and 6x5 becomes 6x4.
TEST_F(TextureMethods, TileableSizeModeAndWorkingFilesInTheTemporaryFolder) {
    struct {
        int width, height;
        const char* mode;
        int out_width, out_height;
        const char* kind;
    } cases[] = {
        {5, 3, "l", 4, 2, "linear"},
        {4, 4, "r", 4, 4, "radial"},
        {6, 5, "R", 6, 4, "linear"},
        {6, 4, "", 6, 4, "linear"},
    };
    // Nothing may land in the process's current folder.
    const std::string here = path("current");
    std::filesystem::create_directory(here);
    const std::filesystem::path before = std::filesystem::current_path();
    // The process runs inside an empty folder while the cases run, so a working file written by a
    // relative name would show up there; the check after the loop asserts the folder is still
    // empty.
    std::filesystem::current_path(here);
    const std::string temporary = get_temporary_directory();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // The temporary folder is emptied before each case, so the existence checks below only see
        // files that this call wrote.
        std::filesystem::remove_all(temporary);
        std::string in = save("in.png", ramp(c.width, c.height));
        ASSERT_TRUE(make_tileable(in, path("out.bmp"), c.mode));
        // Output is BMP because the output's name ends in .bmp, although the input is PNG.
        EXPECT_EQ(read_bytes(path("out.bmp"))[0], 'B');
        gfx::raster out = load("out.bmp");
        EXPECT_EQ(out.width, c.out_width);
        EXPECT_EQ(out.height, c.out_height);
        for (std::string name : {std::string("diagonal.png"), c.kind + std::string("_mask.png"),
                                 c.kind + std::string("_merge1.png"), c.kind + std::string("_merge2.png")}) {
            // The path is built by joining strings, so the working file names sit directly after
            // whatever get_temporary_directory returns.
            ASSERT_TRUE(std::filesystem::exists(get_temporary_directory() + name)) << name;
            EXPECT_EQ(load_file(get_temporary_directory() + name).width, c.out_width) << name;
        }
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(here));
}

TEST_F(TextureMethods, MasksFallFromTheCentreToTheBorder) {
    std::string in = save("in.png", make_raster(8, 6, {gfx::rgb(9, 9, 9)}));
    ASSERT_TRUE(make_tileable(in, path("out.png"), "l"));
    gfx::raster linear = load_file(get_temporary_directory() + "linear_mask.png");
    // Mask weights are read from the red channel. The top row and the right column hold 1, not 0.
    // For the 8x6 picture the centre value is 255 - 255 / min(4, 3) = 255 - 85 = 170.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(red_at(linear, x, 0), 1) << x;
    for (int y = 0; y < 6; ++y) EXPECT_EQ(red_at(linear, 7, y), 1) << y;
    // 255 - 255 / min(W/2, H/2) at the four central pixels
    for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {3, 3}, {4, 3}}) EXPECT_EQ(red_at(linear, x, y), 170);

    ASSERT_TRUE(make_tileable(in, path("out.png"), "r"));
    gfx::raster radial = load_file(get_temporary_directory() + "radial_mask.png");
    // All four corners of the radial mask are equally far from the centre and hold 164. The check
    // that follows shows the mask is grey, with every channel equal.
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 5}, {7, 5}}) EXPECT_EQ(red_at(radial, x, y), 164);
    EXPECT_EQ(color_at(radial, 0, 0), gfx::rgb(164, 164, 164));
}

// Every pixel of the five files, for even and odd sizes, with and without alpha, in both
// modes: the files are made row by row from the one input.
TEST_F(TextureMethods, TileBlendsTheInputWithItsHalfShift) {
    // A fixed seed gives the same bytes on every run; each byte is the top byte of the next step
    // of a linear congruential generator, alpha included when alpha is asked for.
    auto noise = [](int width, int height, bool alpha) {
        gfx::raster image(width, height, alpha);
        uint32_t seed = 3;
        for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        return image;
    };
    struct { const char* name; gfx::raster input; const char* mode; const char* kind; } cases[] = {
        {"ramp 4x2", ramp(4, 2), "l", "linear"},
        {"noise 9x7 with alpha", noise(9, 7, true), "r", "radial"},
        {"noise 10x6", noise(10, 6, false), "l", "linear"},
    };
    const std::string temporary = get_temporary_directory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(make_tileable(save("in.png", c.input), path("out.png"), c.mode));
        gfx::raster shifted = load_file(temporary + "diagonal.png");
        gfx::raster mask = load_file(temporary + c.kind + "_mask.png");
        gfx::raster first = load_file(temporary + c.kind + "_merge1.png");
        gfx::raster second = load_file(temporary + c.kind + "_merge2.png");
        gfx::raster out = load("out.png");
        // Clearing the lowest bit rounds each side down to even: 9x7 becomes 8x6, and 10x6 stays
        // as it is.
        const int w = c.input.width & ~1, h = c.input.height & ~1;
        for (const gfx::raster* image : {&shifted, &mask, &first, &second, &out}) {
            ASSERT_EQ(image->width, w);
            ASSERT_EQ(image->height, h);
            // No working file or output keeps an alpha channel, even for the input that has one.
            EXPECT_FALSE(image->has_alpha);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                // The half shift wraps: with w = 8, x = 5 gives sx = (5 + 4) % 8 = 1, so
                // diagonal.png at (1, y') holds the input's pixel at (5, y).
                const int sx = (x + w / 2) % w, sy = (y + h / 2) % h;
                ASSERT_EQ(color_at(shifted, sx, sy), color_at(c.input, x, y));
                // The mask is symmetric through its centre, so a pixel and its mirror opposite
                // carry the same weight.
                ASSERT_EQ(color_at(mask, x, y), color_at(mask, w - 1 - x, h - 1 - y));
                // m weighs the input and n the shifted copy at the same position; d is their sum,
                // the divisor of the blend.
                int m = red_at(mask, x, y), n = red_at(mask, sx, sy), d = m + n;
                // The merge files are grey images of the weighted red channel: multiplying by
                // 0x010101 repeats a value in all three colour bytes, so 100 gives 0x646464.
                // Integer division truncates the weighted value.
                ASSERT_EQ(color_at(first, x, y), 0x010101u * (red_at(c.input, x, y) * m / d));
                ASSERT_EQ(color_at(second, x, y), 0x010101u * (red_at(shifted, x, y) * n / d));
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(out.at(x, y)[ch], (shifted.at(x, y)[ch] * n + c.input.at(x, y)[ch] * m) / d) << ch;
            }
    }
}

// With a plain seam removed, the largest step across the wrap must not exceed the largest step
// inside the picture. Flat pictures, including white and the near-black (1, 0, 0), must keep every
// pixel exactly, so the weighted blend may not drift by rounding.
TEST_F(TextureMethods, TileEdgesMatchAndFlatImagesStayAsTheyAre) {
    for (const char* mode : {"l", "r"}) {
        SCOPED_TRACE(mode);
        for (auto [w, h] : {std::pair{12, 10}, {16, 6}, {9, 13}}) {
            gfx::raster input = ramp(w, h);
            auto [input_seam, input_inner] = seam_and_inner_steps(input);
            // This precondition makes sure the check after tiling measures a real change and not a
            // ramp that was already seamless.
            ASSERT_GT(input_seam, 2 * input_inner);  // the input has a plain seam to remove
            ASSERT_TRUE(make_tileable(save("ramp.png", input), path("tile.png"), mode));
            auto [seam, inner] = seam_and_inner_steps(load("tile.png"));
            EXPECT_LE(seam, inner) << w << "x" << h;
        }
        for (gfx::Color flat : {gfx::rgb(128, 128, 128), gfx::rgb(201, 37, 90), gfx::rgb(255, 255, 255), gfx::rgb(1, 0, 0)}) {
            ASSERT_TRUE(make_tileable(save("flat.png", make_raster(7, 5, {flat})), path("flat_out.png"), mode));
            gfx::raster out = load("flat_out.png");
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x) ASSERT_EQ(color_at(out, x, y), flat) << x << "," << y;
        }
    }
}

// Three failures are covered: an input that cannot be loaded, a picture one pixel wide, and an
// output in a folder that does not exist. Each must return false and log its own message with the
// path, and none may leave o.png behind.
TEST_F(TextureMethods, TileableFailuresAreReported) {
    std::string thin = save("thin.png", make_raster(1, 6, {gfx::rgb(1, 2, 3)}));
    std::string good = save("good.png", make_raster(4, 4, {gfx::rgb(1, 2, 3)}));
    struct { std::string input, output, message; } cases[] = {
        {path("none.png"), path("o.png"), "Could not load image: " + path("none.png")},
        {thin, path("o.png"), "Image too small to make tileable: " + thin},
        {good, path("missing/o.png"), "Could not save image: " + path("missing/o.png")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(make_tileable(c.input, c.output, "l")) << c.message;
        EXPECT_TRUE(error_says(c.message)) << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(path("o.png")));
}

TEST_F(TextureMethods, IlluminationGradientBecomesTheCentreColumn) {
    // Grey columns 40, 60, ... 180: the lightness equals the grey, slope 20, centre column 4.
    gfx::raster input = make_raster(8, 3, {0});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) std::fill_n(input.at(x, y), 3, static_cast<uint8_t>(40 + 20 * x));
    ASSERT_TRUE(adjust_illumination(save("ramp.png", input), path("flat.png")));
    EXPECT_TRUE(debugger_holds("sx_horz: 28 sy_horz: 880 slope: 20 intercept: 40"));
    gfx::raster out = load("flat.png");
    EXPECT_FALSE(out.has_alpha);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(color_at(out, x, y), gfx::rgb(120, 120, 120)) << x << "," << y;
}

TEST_F(TextureMethods, IlluminationLeavesFlatImagesFlat) {
    // exact marks the greys, which must come back unchanged. For the coloured cases only
    // uniformity is checked, since every pixel must still equal the first one.
    struct { int width; gfx::Color color; bool exact; } cases[] = {
        {5, gfx::rgb(77, 77, 77), true},
        {1, gfx::rgb(200, 200, 200), true},  // one column: nothing to fit
        {6, gfx::rgb(200, 40, 90), false},   // the HSL round trip may move a colour a little
        {4, gfx::rgb(10, 160, 250), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(adjust_illumination(save("flat.png", make_raster(c.width, 3, {c.color})), path("out.png")));
        gfx::raster out = load("out.png");
        const gfx::Color first = color_at(out, 0, 0);
        if (c.exact) {
            EXPECT_EQ(first, c.color);
        }
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < c.width; ++x) EXPECT_EQ(color_at(out, x, y), first) << x << "," << y;
    }
}

TEST_F(TextureMethods, IlluminationKeepsAlphaAndAlwaysWritesPng) {
    // Each of the six pixels gets its own alpha, listed row by row, so a lost or reordered alpha
    // channel would show.
    std::string in = save("alpha.png", make_raster(3, 2, {gfx::rgb(50, 50, 50)}, {0, 17, 255, 128, 3, 90}));
    ASSERT_TRUE(adjust_illumination(in, path("out.jpg")));
    // The output is PNG although the name ends in .jpg: byte 1 of a PNG signature is 'P'.
    EXPECT_EQ(read_bytes(path("out.jpg"))[1], 'P');
    gfx::raster out = load("out.jpg");
    ASSERT_TRUE(out.has_alpha);
    const uint8_t alphas[] = {0, 17, 255, 128, 3, 90};
    // Pixel i is at column i % 3 and row i / 3, the same row-by-row order the alphas were given
    // in.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out.at(i % 3, i / 3)[3], alphas[i]) << i;
}

TEST_F(TextureMethods, IlluminationFailuresAreReported) {
    std::string good = save("good.png", make_raster(2, 2, {gfx::rgb(1, 2, 3)}));
    EXPECT_FALSE(adjust_illumination(path("none.png"), path("o.png")));
    // The expected messages are matched word for word, including their spacing, so changing the
    // wording in the library breaks these checks.
    EXPECT_TRUE(error_says("Could not create load image : " + path("none.png")));
    EXPECT_FALSE(adjust_illumination(good, path("missing/o.png")));
    EXPECT_TRUE(error_says("Cannot save trimmed Alpha Image: " + path("missing/o.png")));
}

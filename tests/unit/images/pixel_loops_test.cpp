// The pixel operations that loop over rows in memory give exactly what the documented
// rule, applied pixel by pixel through the checked accessors, gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "fast_image_fixtures.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_display_colors.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"

namespace {

// Colours from a fixed generator, with runs of white and of the key so trimming and
// cutting out have something to find.
std::vector<COLORREF> varied_colours(size_t count, uint32_t seed) {
    // Each step is a linear congruential update, so a given count and seed always give the same
    // list. A value divisible by 7 becomes white, otherwise one divisible by 11 becomes the key,
    // and otherwise the low 24 bits of seed >> 8 are used.
    std::vector<COLORREF> colours;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        colours.push_back(seed % 7 == 0 ? 0xFFFFFF : seed % 11 == 0 ? 0x00FF00 : (seed >> 8) & 0xFFFFFF);
    }
    return colours;
}

// Always uses seed 99. With alpha, pixel i gets i * 37 cut to a byte, so the alphas wrap round and
// vary; without it the alpha list stays empty.
void fill_varied(cl_fast_image& image, int width, int height, bool alpha) {
    std::vector<uint8_t> alphas;
    if (alpha)
        for (int i = 0; i < width * height; ++i) alphas.push_back(static_cast<uint8_t>(i * 37));
    fill_fast_image(image, width, height, varied_colours(static_cast<size_t>(width * height), 99), alphas);
}

// The convolution as documented, pixel by pixel with 64-bit sums.
std::vector<COLORREF> plain_kernel(cl_fast_image& image, const std::vector<int>& kernel, int size, int divisor, int offset) {
    std::vector<COLORREF> out;
    // The window runs from -k to size - k - 1. For the 4x4 case k is 2, so it spans two pixels
    // before the centre and one after. For size 0 no term runs, so every channel comes out as the
    // offset alone, which is 42 in the empty case.
    const int k = size / 2;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            long long sums[3] = {0, 0, 0};
            for (int dy = -k; dy < size - k; ++dy)
                for (int dx = -k; dx < size - k; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    bool outside = nx < 0 || ny < 0 || nx >= image.GetWidth() || ny >= image.GetHeight();
                    // A neighbour off the picture takes the colour at (0, 0), not the colour of
                    // the nearest edge pixel.
                    COLORREF c = outside ? image.get_pixel(0, 0) : image.get_pixel(nx, ny);
                    long long weight = kernel[static_cast<size_t>((dx + k) + size * (dy + k))];
                    sums[0] += weight * gfx::red_of(c), sums[1] += weight * gfx::green_of(c), sums[2] += weight * gfx::blue_of(c);
                }
            uint8_t channel[3];
            for (int i = 0; i < 3; ++i)
                channel[i] = static_cast<uint8_t>(std::clamp<long long>((divisor ? sums[i] / divisor : sums[i]) + offset, 0, 255));
            out.push_back(gfx::rgb(channel[0], channel[1], channel[2]));
        }
    return out;
}

// Alphas in row-major order, so two calls can be compared whole to show that a step left every
// alpha unchanged.
std::vector<uint8_t> all_alphas(cl_fast_image& image) {
    std::vector<uint8_t> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) out.push_back(image.get_alpha(x, y));
    return out;
}

}  // namespace

TEST(PixelLoops, KernelMatchesThePlainPerPixelRule) {
    const int big = 10'000'000;  // 25 such weights overflow 32-bit sums: the 64-bit road
    // Odd and even sizes, zero and negative divisors, offsets and an empty kernel. In 'wide sums'
    // the divisor equals each weight, so the result is the plain total of the 25 neighbours'
    // channel values, clamped. In 'wide negative sums' it is half that total plus 5.
    struct { const char* name; int size; std::vector<int> kernel; int divisor, offset; } cases[] = {
        {"5x5 box", 5, std::vector<int>(25, 1), 25, 0},
        {"3x3 sharpen with offset", 3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 7},
        {"3x3 edge, no divisor", 3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 0, 128},
        {"even 4x4, negative divisor", 4, {1, 2, 3, 4, 5, 6, 7, 8, -8, -7, -6, -5, -4, -3, -2, -1}, -3, 100},
        {"1x1", 1, {3}, 2, -1},
        {"wide sums", 5, std::vector<int>(25, big), big, 0},
        {"wide negative sums", 5, std::vector<int>(25, -big), -big * 2, 5},
        {"no kernel", 0, {}, 1, 42},
    };
    // Each case gets a fresh picture, both with and without alpha, so the expected result comes
    // from the very pixels the method then changes.
    for (bool alpha : {false, true})
        for (const auto& c : cases) {
            cl_fast_image image;
            fill_varied(image, 11, 7, alpha);
            // The expected colours and the alphas are taken before apply_kernel runs, because it
            // changes the picture in place.
            std::vector<COLORREF> expected = plain_kernel(image, c.kernel, c.size, c.divisor, c.offset);
            std::vector<uint8_t> alphas = all_alphas(image);
            ASSERT_TRUE(image.apply_kernel(c.kernel.data(), c.size, c.divisor, c.offset)) << c.name;
            EXPECT_EQ(all_pixels(image), expected) << c.name << " alpha " << alpha;
            EXPECT_EQ(all_alphas(image), alphas) << c.name;
            EXPECT_FALSE(image.has_alpha_channel()) << c.name;  // as the working copy comes back
        }
}

TEST(PixelLoops, BrightnessContrastMatchesThePlainPerPixelRule) {
    // Contrast -100 makes the factor 0, so every channel becomes brightness + 128, which is 128
    // here. Brightness -300 with contrast 0 gives v - 300, which clamps to 0 for every v.
    struct { int brightness, contrast; } cases[] = {{10, 20}, {0, -100}, {-300, 0}, {45, 250}, {-7, -33}};
    for (bool alpha : {false, true})
        for (const auto& c : cases) {
            cl_fast_image image;
            fill_varied(image, 9, 4, alpha);
            std::vector<COLORREF> before = all_pixels(image);
            std::vector<uint8_t> alphas = all_alphas(image);
            ASSERT_TRUE(image.brightness_contrast(c.brightness, c.contrast));
            auto tone = [&](uint8_t v) {
                // Worked example for (10, 20) and v = 200: 72 * 1.2 + 138 = 224.4, truncated to
                // 224. Values are truncated before they are clamped to 0..255.
                double value = std::trunc((v - 128) * ((c.contrast + 100) / 100.0) + (c.brightness + 128));
                return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
            };
            std::vector<COLORREF> expected;
            for (COLORREF p : before) expected.push_back(gfx::rgb(tone(gfx::red_of(p)), tone(gfx::green_of(p)), tone(gfx::blue_of(p))));
            EXPECT_EQ(all_pixels(image), expected) << c.brightness << " " << c.contrast << " alpha " << alpha;
            // The tone change touches colour only, so each alpha must be as it was.
            EXPECT_EQ(all_alphas(image), alphas);
        }
}

TEST(PixelLoops, ToneOperationsMatchThePlainPerPixelRule) {
    const COLORREF face = button_face_color();
    auto gamma_rule = [](float g) {
        return [g](COLORREF c) {
            // With p = 1 / g and k = 255^p / 255, v^p / k equals 255 * (v / 255)^p. So 0 and 255
            // map to themselves, and gamma 2.2 raises the middle tones.
            double p = 1.0 / g, k = std::pow(255.0, p) / 255.0;
            auto tone = [&](uint8_t v) { return double_to_channel(std::pow(static_cast<double>(v), p) / k); };
            return gfx::rgb(tone(gfx::red_of(c)), tone(gfx::green_of(c)), tone(gfx::blue_of(c)));
        };
    };
    auto saturation_rule = [](int offset) {
        return [offset](COLORREF c) {
            uint32_t hsl = rgb_to_hsl(colorref_to_rgbquad(c));
            // The packed HSL value holds saturation in bits 8..15. The offset is added there and
            // clamped to 0..255, and all other bits are kept, so -300 drops every colour to
            // saturation 0.
            int saturation = std::clamp(static_cast<int>(hsl >> 8 & 0xFF) + offset, 0, 255);
            return colorref_to_rgbquad(hsl_to_rgb((hsl & ~0xFF00u) | static_cast<uint32_t>(saturation) << 8));
        };
    };
    struct {
        const char* name;
        std::function<bool(cl_fast_image&)> run;
        std::function<COLORREF(COLORREF)> rule;
        // Set where the operation is expected to leave the picture without its alpha flag; the
        // alpha bytes are checked unchanged either way.
        bool drops_alpha_flag;
    } cases[] = {
        {"gamma 2.2", [](cl_fast_image& i) { return i.gamma(2.2f); }, gamma_rule(2.2f), true},
        {"gamma 0.45", [](cl_fast_image& i) { return i.gamma(0.45f); }, gamma_rule(0.45f), true},
        {"saturate +40", [](cl_fast_image& i) { return i.saturate(40, 1); }, saturation_rule(40), false},
        {"saturate -300", [](cl_fast_image& i) { return i.saturate(-300, 1); }, saturation_rule(-300), false},
        {"swap grey", [](cl_fast_image& i) { return i.swap_grey_background(); },
         [&](COLORREF c) { return c == background_grey ? face : c; }, false},
    };
    for (bool alpha : {false, true})
        for (const auto& c : cases) {
            cl_fast_image image;
            std::vector<COLORREF> colours = varied_colours(13 * 5, 3);
            // Every fourth pixel is made background grey, so the grey swap has pixels to change
            // and the other rules meet that colour too.
            for (size_t i = 0; i < colours.size(); i += 4) colours[i] = background_grey;
            std::vector<uint8_t> alphas;
            for (int i = 0; alpha && i < 13 * 5; ++i) alphas.push_back(static_cast<uint8_t>(i * 53));
            fill_fast_image(image, 13, 5, colours, alphas);
            std::vector<COLORREF> expected;
            // Expected colours come from applying the rule to each pixel as stored before the run.
            for (COLORREF p : all_pixels(image)) expected.push_back(c.rule(p));
            std::vector<uint8_t> before_alphas = all_alphas(image);
            ASSERT_TRUE(c.run(image)) << c.name;
            EXPECT_EQ(all_pixels(image), expected) << c.name << " alpha " << alpha;
            EXPECT_EQ(all_alphas(image), before_alphas) << c.name;
            EXPECT_EQ(image.has_alpha_channel(), alpha && !c.drops_alpha_flag) << c.name;
        }
}

TEST(PixelLoops, BoxSearchFindsWhatATestOfEveryPixelFinds) {
    // The cases put the extreme columns in middle rows, in the first or last row, or only in rows
    // between the first and last found. Empty and single-pixel cases compare the two boxes in the
    // state they have when nothing was added.
    struct { const char* name; int width, height; std::vector<std::pair<int, int>> points; } cases[] = {
        {"nothing counts", 6, 5, {}},
        {"one in the middle", 6, 5, {{3, 2}}},
        {"corners", 6, 5, {{0, 0}, {5, 4}}},
        {"other corners", 6, 5, {{5, 0}, {0, 4}}},
        {"widest in a middle row", 8, 7, {{4, 1}, {0, 3}, {7, 4}, {3, 5}}},
        {"one row", 7, 1, {{2, 0}, {4, 0}}},
        {"one column", 1, 6, {{0, 3}}},
        {"widest at the bottom", 8, 6, {{3, 0}, {4, 1}, {0, 5}, {7, 5}}},
        {"only between the columns found", 9, 7, {{1, 1}, {7, 2}, {4, 4}, {7, 5}, {1, 6}}},
        {"single pixel image", 1, 1, {}},
    };
    for (const auto& c : cases) {
        // One flag per pixel, in row-major order, marks which pixels count.
        std::vector<bool> counting(static_cast<size_t>(c.width * c.height));
        for (auto [x, y] : c.points) counting[static_cast<size_t>(y * c.width + x)] = true;
        auto counts = [&](int x, int y) { return counting[static_cast<size_t>(y * c.width + x)]; };
        bounding_box plain(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (counts(x, y)) plain.add(x, y);
        row_box rows(c.width, c.height);
        // row_box is given each row once, as a predicate over x, while the plain box is given each
        // counting pixel one at a time.
        for (int y = 0; y < c.height; ++y) rows.add_row(y, [&](int x) { return counts(x, y); });
        auto corners = [](const bounding_box& box) { return std::vector<int>{box.xmin, box.ymin, box.xmax, box.ymax}; };
        EXPECT_EQ(corners(rows.box()), corners(plain)) << c.name;
    }
}

class PixelLoopMethods : public ImageTestEnv {};

TEST_F(PixelLoopMethods, AlphaAndTrimOutputsMatchThePlainPerPixelRule) {
    // make_alpha cuts out the key colour. The varied colours can also hit the key inside the
    // border, and the expected box below accounts for that.
    const COLORREF key = 0x00FF00;
    for (bool alpha : {false, true}) {
        // The key all round a varied middle, so trimming has a box to find.
        const int width = 13, height = 9;
        std::vector<COLORREF> colours = varied_colours(static_cast<size_t>(width * height), 7);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x < 2 || y < 1 || x > 10 || y > 6) colours[static_cast<size_t>(y * width + x)] = key;
        gfx::raster source = make_raster(width, height, colours, alpha ? std::vector<uint8_t>{200, 0, 255} : std::vector<uint8_t>{});
        std::string in = save("in.png", source);
        for (bool trim : {false, true}) {
            // Both passes use the same saved input. With trim off, the expected box is the whole
            // 13 by 9 picture; with trim on, it is the box of pixels that are not the key.
            ASSERT_TRUE(make_alpha(in, path("alpha.png"), trim, key));
            gfx::raster out = load("alpha.png");
            bounding_box box(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (!trim || color_at(source, x, y) != key) box.add(x, y);
            ASSERT_EQ(out.width, box.width()) << trim;
            ASSERT_EQ(out.height, box.height()) << trim;
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x) {
                    COLORREF c = color_at(source, box.xmin + x, box.ymin + y);
                    bool cut = c == key;
                    // Key pixels come out as alpha_transparent_color with alpha 0, and every other
                    // pixel keeps its colour with alpha 255, so the source's own alpha values are
                    // not carried over.
                    EXPECT_EQ(color_at(out, x, y), cut ? alpha_transparent_color : c) << x << "," << y;
                    EXPECT_EQ(out.at(x, y)[3], cut ? 0 : 255) << x << "," << y;
                }
        }
        // trim_image cuts away white. The key border is not white, so here the content box spans
        // all 13 by 9 pixels, and the output must equal the source with no alpha.
        ASSERT_TRUE(trim_image(in, path("trimmed.png")));
        gfx::raster trimmed = load("trimmed.png");
        bounding_box content(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (color_at(source, x, y) != 0xFFFFFF) content.add(x, y);
        ASSERT_EQ(trimmed.width, content.width());
        ASSERT_EQ(trimmed.height, content.height());
        EXPECT_FALSE(trimmed.has_alpha);
        for (int y = 0; y < trimmed.height; ++y)
            for (int x = 0; x < trimmed.width; ++x)
                EXPECT_EQ(color_at(trimmed, x, y), color_at(source, content.xmin + x, content.ymin + y));
    }
}

/*
 * Tests the named filters of cl_fast_image, cl_filter_history, the tone helpers and filtered_rows.
 * The filter checks cover kernels on a dot and the parsing of gamma texts, including under a
 * decimal-comma locale. cl_filter_history keeps the undo and redo state. The tone helpers map
 * slider values from 0 to 100 to offsets. filtered_rows rebuilds an edited picture from a file and
 * must give the same pixels as applying the steps in place on a cl_fast_image. german_numbers
 * switches LC_NUMERIC for its lifetime so that number parsing can be checked without depending on
 * the locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "fast_image_fixtures.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "imaging/bws_filter_rebuild.h"

namespace {

COLORREF grey(int value) { return gfx::rgb(value, value, value); }

// 3 x 3 grey 10 with the centre `centre`: every pixel has the centre among its neighbours,
// and a neighbour outside the picture reads pixel (0, 0), which is 10.
void dot_image(cl_fast_image& image, int centre) {
    // Pixels are listed row by row, so the fifth value is (1, 1).
    fill_fast_image(image, 3, 3, {grey(10), grey(10), grey(10), grey(10), grey(centre), grey(10), grey(10), grey(10), grey(10)});
}

std::vector<COLORREF> greys(std::initializer_list<int> values) {
    std::vector<COLORREF> out;
    for (int v : values) out.push_back(grey(v));
    return out;
}

// A German locale (decimal comma) for the process, compiled into a scratch folder when
// the system has none installed; empty when it cannot be had.
class german_numbers {
public:
    german_numbers() {
        // An installed locale is used if one exists. Otherwise one is compiled with localedef, and
        // LOCPATH points the C library at it.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
        const std::string folder = locales.path("locales");
        std::filesystem::create_directories(folder);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        // If localedef fails, the locale stays "C" and active() reports false, so the test skips.
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", folder.c_str(), 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    // The destructor resets to "C" whether or not the switch worked. The member folder is removed
    // only after this body runs, once LOCPATH is already gone.
    ~german_numbers() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    german_numbers(const german_numbers&) = delete;
    german_numbers& operator=(const german_numbers&) = delete;
    // atof follows LC_NUMERIC: under a decimal comma it stops at '.', so "2.5" reads as 2.0.
    static bool active() { return std::atof("2.5") == 2.0; }

private:
    scratch_folder locales;
};

}  // namespace

TEST(NamedFilters, KernelsOnADotGiveTheValuesWorkedOutByHand) {
    struct {
        const char* filter;
        int centre;
        std::vector<COLORREF> expected;
    } cases[] = {
        // 15 x 100 - 8 x 10 = 1420 / 7 at the centre; -20 / 7 truncates to -2, clamped, elsewhere
        {"Sharpen", 100, greys({0, 0, 0, 0, 202, 0, 0, 0, 0})},
        // below-left minus above-right, plus 127
        {"Emboss", 100, greys({127, 127, 217, 127, 127, 127, 37, 127, 127})},
        {"Blur", 100, greys({20, 20, 20, 20, 20, 20, 20, 20, 20})},
        {"Smooth", 100, greys({20, 20, 20, 20, 20, 20, 20, 20, 20})},
        // corners see the centre with weight 1 (250 / 16), edges with 2 (340 / 16)
        {"Gaussian 3x3", 100, greys({15, 21, 15, 21, 32, 21, 15, 21, 15})},
        // 8 x 100 + 44 x 10 = 1240 / 52 at the centre; the centre weighs 3 at a corner
        // (790 / 52) and 4 at an edge (880 / 52)
        {"Gaussian 5x5", 100, greys({15, 16, 15, 16, 23, 16, 15, 16, 15})},
        {"Soften", 100, greys({15, 15, 15, 15, 55, 15, 15, 15, 15})},
        // 255 - (8 x 12 - 80) at the centre; a negative sum is clamped at 255
        {"Edge", 12, greys({255, 255, 255, 255, 239, 255, 255, 255, 255})},
    };
    // Blur and Smooth give (8 x 10 + 100) / 9 = 20 at every pixel, since each pixel has the centre
    // among its nine.
    for (const auto& c : cases) {
        cl_fast_image image;
        dot_image(image, c.centre);
        // apply_filter returns true only for a name it knows, and the pixels are then compared in
        // row order.
        ASSERT_TRUE(image.apply_filter(c.filter)) << c.filter;
        EXPECT_EQ(all_pixels(image), c.expected) << c.filter;
    }
}

TEST(NamedFilters, GammaTextsAndUnknownNames) {
    struct {
        const char* filter;
        bool known;
        float gamma;  // what the text must apply; 0: leave the picture as it is
    } cases[] = {
        {"Gamma:2", true, 2.0f}, {"Gamma", true, 1.23f},     {"Gamma 1.8", true, 1.23f}, {"Gamma:x", true, 0.0f},
        {"Gamma:2.5", true, 2.5f}, {"gamma:2", false, 0.0f}, {"sharpen", false, 0.0f},   {"", false, 0.0f},
        {"Gamm", false, 0.0f},
    };
    for (const auto& c : cases) {
        cl_fast_image image, expected;
        fill_fast_image(image, 2, 1, {0x000040, 0x80C0FF});
        fill_fast_image(expected, 2, 1, {0x000040, 0x80C0FF});
        // The expected picture gets gamma() with the listed value. Names are matched
        // case-sensitively and must begin with "Gamma". A text without ":number" uses 1.23, and
        // ":x" gives 0.
        if (c.known) expected.gamma(c.gamma);
        EXPECT_EQ(image.apply_filter(c.filter), c.known) << c.filter;
        EXPECT_EQ(all_pixels(image), all_pixels(expected)) << c.filter;
    }
    cl_fast_image image;
    fill_fast_image(image, 1, 1, {0x000040});
    ASSERT_TRUE(image.apply_filter("Gamma:2"));
    EXPECT_EQ(image.get_pixel(0, 0), 0x00007Fu);  // 255 x sqrt(64 / 255), truncated
}

TEST(NamedFilters, GammaNumberReadsTheSameUnderADecimalCommaLocale) {
    german_numbers locale;
    if (!german_numbers::active()) GTEST_SKIP() << "no German locale could be made here";
    cl_fast_image image, expected;
    fill_fast_image(image, 1, 1, {0x204060});
    fill_fast_image(expected, 1, 1, {0x204060});
    expected.gamma(2.5f);
    // "2.5" must still mean 2.5 here, even though atof in this locale would read 2.0.
    ASSERT_TRUE(image.apply_filter("Gamma:2.5"));
    EXPECT_EQ(image.get_pixel(0, 0), expected.get_pixel(0, 0));
}

TEST(FilterHistory, ActionsMoveTheIndexAndTheRedoStack) {
    enum action { add, undo, redo, reset };
    struct step {
        action what;
        const char* filter;
        std::vector<std::string> entries;
        int index;
        bool can_undo, can_redo;
    };
    const step steps[] = {
        {undo, "", {}, 0, false, false},
        {add, "Sharpen", {"Sharpen"}, 1, true, false},
        {add, "Blur", {"Sharpen", "Blur"}, 2, true, false},
        {redo, "", {"Sharpen", "Blur"}, 2, true, false},
        {undo, "", {"Sharpen", "Blur"}, 1, true, true},
        {redo, "", {"Sharpen", "Blur"}, 2, true, false},
        {undo, "", {"Sharpen", "Blur"}, 1, true, true},
        {add, "Edge", {"Sharpen", "Edge"}, 2, true, false},
        {undo, "", {"Sharpen", "Edge"}, 1, true, true},
        {undo, "", {"Sharpen", "Edge"}, 0, false, true},
        {undo, "", {"Sharpen", "Edge"}, 0, false, true},
        {add, "Gamma:2", {"Gamma:2"}, 1, true, false},
        {reset, "", {}, 0, false, false},
    };
    cl_filter_history history;
    int n = 0;
    for (const step& s : steps) {
        switch (s.what) {
        // From the steps: add drops any entries past the index and then appends. undo at 0 and
        // redo at the end change nothing. reset empties everything.
        case add: history.add(s.filter); break;
        case undo: history.undo(); break;
        case redo: history.redo(); break;
        case reset: history.reset(); break;
        }
        // The trace is opened after the action, so a failure names the step just taken.
        SCOPED_TRACE("step " + std::to_string(n++));
        EXPECT_EQ(history.entries(), s.entries);
        EXPECT_EQ(history.index(), s.index);
        // active() is the first `index` entries, the filters currently applied.
        EXPECT_EQ(history.active().size(), static_cast<size_t>(s.index));
        EXPECT_EQ(history.can_undo(), s.can_undo);
        EXPECT_EQ(history.can_redo(), s.can_redo);
    }
}

TEST(FilterHistory, ToneArithmeticTruncatesTowardZero) {
    struct { int value, brightness, contrast, saturation; } cases[] = {
        {50, 0, 0, 0}, {49, -5, -2, -5}, {51, 5, 2, 5}, {100, 255, 100, 255}, {0, -255, -100, -255}, {27, -117, -46, -117},
    };
    for (const auto& c : cases) {
        // The rows fit (v - 50) x 255 / 50 for brightness and saturation and (v - 50) x 2 for
        // contrast, truncated toward zero. For example, 27 gives -23 x 255 / 50 = -117.3, so -117,
        // and a contrast of -46.
        EXPECT_EQ(brightness_offset(c.value), c.brightness) << c.value;
        EXPECT_EQ(contrast_percent(c.value), c.contrast) << c.value;
        EXPECT_EQ(saturation_offset(c.value), c.saturation) << c.value;
    }
}

class FilterRebuild : public ImageTestEnv {};

TEST_F(FilterRebuild, TonesAndActiveFiltersInOrderWithTheirStatus) {
    // Two colours cycle over the nine pixels, so (0, 0) is grey 10 and (1, 0) is grey 100.
    const std::string file = save("photo.png", make_raster(3, 3, {gfx::rgb(10, 10, 10), gfx::rgb(100, 100, 100)}));
    struct {
        filter_tones tones;
        std::vector<std::string> filters;
        std::string status;
        std::vector<COLORREF> first_pixels;  // (0, 0) and (1, 0)
    } cases[] = {
        {{}, {}, "Loading Image ...", {grey(10), grey(100)}},
        {{100, 50, 50}, {}, "Loading Image | Brightness: 100 ...", {grey(255), grey(255)}},
        {{50, 0, 50}, {}, "Loading Image | Contrast: 0 ...", {grey(128), grey(128)}},
        // brightness 51, contrast -20: (v - 128) x 0.8 + 179
        {{60, 40, 50}, {}, "Loading Image | Brightness: 60 | Contrast: 40 ...", {grey(84), grey(156)}},
        {{50, 50, 0}, {"Sharpen"}, "Loading Image | Saturation: 0 | Sharpen ...", {grey(0), grey(177)}},
        // 61 / 151 after the brightness, 35 / 228 after the sharpening, then the mean of nine
        // (an unknown name changes nothing)
        {{60, 50, 50}, {"Sharpen", "Nothing", "Blur"}, "Loading Image | Brightness: 60 | Sharpen | Nothing | Blur ...",
         {grey(75), grey(96)}},
    };
    for (const auto& c : cases) {
        cl_filter_status status;
        // add_editor_steps appends a part for each tone away from 50 and for every filter name,
        // even an unknown one. status.shown() ends the text with " ...".
        status.add("Loading Image");
        filtered_rows rows;
        std::string error;
        ASSERT_TRUE(rows.open(file, error)) << c.status << ": " << error;
        rows.add_editor_steps(c.tones, c.filters, status);
        EXPECT_EQ(status.shown(), c.status);
        gfx::pixel_buffer pixels;
        ASSERT_TRUE(rows.make(pixels, error)) << c.status;
        // Row 0 from the top, blue, green and red bytes, with pixel_bytes() bytes per pixel.
        const auto colour = [&](int x) {
            const uint8_t* p = pixels.top_row(0) + x * rows.pixel_bytes();
            return gfx::rgb(p[2], p[1], p[0]);
        };
        EXPECT_EQ(colour(0), c.first_pixels[0]) << c.status;
        EXPECT_EQ(colour(1), c.first_pixels[1]) << c.status;
    }
    filtered_rows rows;
    std::string error;
    // The debugger log is cleared so that the failure message found must come from this open.
    debugger.clear();
    EXPECT_FALSE(rows.open(path("missing.png"), error));
    EXPECT_TRUE(debugger_holds("Failed to load image: " + path("missing.png")));
}

// Every step, kernels in bands of rows side by side, gives the picture that loading the
// file whole and changing it in place on one thread gives, alpha included, whatever the
// order of the steps.
TEST_F(FilterRebuild, RowsGiveThePictureThatTheStepsInPlaceGive) {
    std::vector<gfx::Color> colours;
    std::vector<uint8_t> alphas;
    // A fixed-seed linear congruential sequence makes the picture varied but the same on every
    // run. The odd 13 x 29 size keeps rows and kernels from lining up evenly.
    uint32_t seed = 9;
    for (int i = 0; i < 13 * 29; ++i) {
        seed = seed * 1103515245u + 12345u;
        colours.push_back(seed >> 8 & 0xFFFFFF);
        alphas.push_back(static_cast<uint8_t>(seed >> 2));
    }
    struct {
        filter_tones tones;
        std::vector<std::string> filters;
    } cases[] = {
        {{}, {}},
        {{70, 35, 50}, {}},
        {{50, 50, 80}, {}},
        {{20, 90, 10}, {"Gaussian 5x5"}},
        {{50, 50, 50}, {"Gamma:2", "Gamma", "Sharpen"}},
        {{60, 50, 50}, {"Sharpen", "Emboss", "Gamma:0.5", "Edge", "Soften", "gamma"}},
        {{50, 50, 65}, {"Blur", "Smooth", "Gaussian 3x3"}},
    };
    // Empty alphas make make_raster build a picture without alpha, so both layouts are checked.
    for (bool alpha : {false, true}) {
        const std::string file = save("varied.png", make_raster(13, 29, colours, alpha ? alphas : std::vector<uint8_t>{}));
        for (const auto& c : cases) {
            std::string where = std::to_string(c.tones.brightness) + "/" + std::to_string(c.tones.contrast) + "/" +
                                std::to_string(c.tones.saturation) + (alpha ? " with alpha" : "");
            for (const std::string& f : c.filters) where += " " + f;
            cl_fast_image image;
            ASSERT_GE(image.Load(file), 0);
            // This mirrors what add_editor_steps shows. A tone step applies only when a value is
            // away from 50, and saturation uses saturate(offset, 1).
            if (c.tones.brightness != 50 || c.tones.contrast != 50)
                image.brightness_contrast(brightness_offset(c.tones.brightness), contrast_percent(c.tones.contrast));
            if (c.tones.saturation != 50) image.saturate(saturation_offset(c.tones.saturation), 1);
            // Unknown names such as "gamma" are passed through here too and change nothing on
            // either side.
            for (const std::string& f : c.filters) image.apply_filter(f);

            cl_filter_status status;
            filtered_rows rows;
            std::string error;
            ASSERT_TRUE(rows.open(file, error)) << error;
            rows.add_editor_steps(c.tones, c.filters, status);
            // Both paths must agree on whether there is alpha before their bytes are compared.
            ASSERT_EQ(rows.has_alpha(), image.has_alpha_channel()) << where;
            const size_t bytes = static_cast<size_t>(rows.pixel_bytes());
            gfx::pixel_buffer pixels;
            ASSERT_TRUE(rows.make(pixels, error)) << where;
            for (int y = 0; y < 29; ++y) {
                for (int x = 0; x < 13; ++x) {
                    const uint8_t* p = pixels.top_row(y) + static_cast<size_t>(x) * bytes;
                    // ASSERT stops at the first differing pixel, which the message locates by
                    // steps and position.
                    ASSERT_EQ(gfx::rgb(p[2], p[1], p[0]), image.get_pixel(x, y)) << where << " at " << x << "," << y;
                    if (rows.has_alpha()) {
                        ASSERT_EQ(p[3], image.get_alpha(x, y)) << where << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Brightness/contrast and kernels made row by row on the way from one file to another, as
// the filter editor saves, give the very file that loading, filtering in memory and saving
// give, and a failure loses nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_rebuild.h"
#include "platform/gfx/image_codec.h"

namespace {

// One filter run two ways: in_memory changes a loaded image in place, from_file streams the input
// file to an output file; both answer false on failure.
struct filter_case {
    std::string name;
    std::function<bool(cl_fast_image&)> in_memory;
    std::function<bool(const std::string&, const std::string&, gfx::image_format, std::string&)> from_file;
};

// The input through the step into output, as the editor saves.
bool filter_file(const std::string& input, const std::string& output, gfx::image_format format,
                 const std::function<void(filtered_rows&)>& add_step, std::string& error) {
    filtered_rows rows;
    // A failed open returns before any step is added and before save_image is ever reached.
    if (!rows.open(input, error)) return false;
    add_step(rows);
    gfx::pixel_buffer pixels;
    // make runs the added steps over the rows into pixels; only after it succeeds does save_image
    // touch the output path.
    if (!rows.make(pixels, error)) return false;
    gfx::view_rows made(pixels, rows.has_alpha());
    return gfx::save_image(made, output, format, error);
}

filter_case kernel_case(const std::string& name, std::vector<int> kernel, int size, int divisor, int offset) {
    // Both lambdas copy kernel by value, so kernel.data() points into the lambda's own copy for as
    // long as the filter_case lives.
    return {name, [=](cl_fast_image& image) { return image.apply_kernel(kernel.data(), size, divisor, offset); },
            [=](const std::string& in, const std::string& out, gfx::image_format format, std::string& error) {
                return filter_file(in, out, format, [&](filtered_rows& rows) { rows.add_kernel(kernel.data(), size, divisor, offset); },
                                   error);
            }};
}

filter_case tone_case(const std::string& name, int brightness, int contrast) {
    return {name, [=](cl_fast_image& image) { return image.brightness_contrast(brightness, contrast); },
            [=](const std::string& in, const std::string& out, gfx::image_format format, std::string& error) {
                // The streamed path adds the table brightness_contrast_table builds from the same
                // two numbers the in-memory call takes.
                return filter_file(in, out, format,
                                   [&](filtered_rows& rows) { rows.add_table(brightness_contrast_table(brightness, contrast)); }, error);
            }};
}

std::vector<filter_case> filter_cases() {
    // With weights of ten million, 25 taps over a 255 channel sum to about 6.4e10, far past a
    // 32-bit int, so both paths are compared on sums that large.
    const int big = 10'000'000;
    return {
        kernel_case("5x5 box", std::vector<int>(25, 1), 5, 25, 0),
        kernel_case("3x3 sharpen", {0, -1, 0, -1, 5, -1, 0, -1, 0}, 3, 1, 7),
        kernel_case("even 4x4", {1, 2, 3, 4, 5, 6, 7, 8, -8, -7, -6, -5, -4, -3, -2, -1}, 4, -3, 100),
        kernel_case("7x7 taller than some pictures", std::vector<int>(49, 2), 7, 60, -3),
        kernel_case("1x1", {3}, 1, 2, -1),
        kernel_case("wide sums", std::vector<int>(25, big), 5, big, 0),
        kernel_case("no kernel", {}, 0, 1, 42),
        tone_case("brightness 10 contrast 20", 10, 20),
        tone_case("darker, flat", -300, -100),
        tone_case("contrast 250", 45, 250),
    };
}

// Varied colours (and alphas) from a fixed generator.
gfx::raster varied_picture(int width, int height, bool alpha) {
    std::vector<gfx::Color> colours;
    std::vector<uint8_t> alphas;
    // A fixed seed makes every run build the same picture; each step is a linear congruential
    // update.
    uint32_t seed = 5;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 8 to 31 of the state give the 24-bit colour; alpha takes the low byte of state >>
        // 3.
        colours.push_back((seed >> 8) & 0xFFFFFF);
        if (alpha) alphas.push_back(static_cast<uint8_t>(seed >> 3));
    }
    return make_raster(width, height, colours, alphas);
}

// The picture as an interlaced PNG, the road that is decoded whole.
std::vector<uint8_t> interlaced_png(const gfx::raster& image) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            // The raster stores a pixel's bytes blue, green, red, so they are reversed into PNG's
            // red, green, blue order, with alpha after.
            samples.insert(samples.end(), {p[2], p[1], p[0]});
            if (image.has_alpha) samples.push_back(p[3]);
        }
    // PNG colour type 6 is RGBA and 2 is RGB, at 8 bits per sample; the final true asks for the
    // interlaced encoding.
    return make_png({image.width, image.height, image.has_alpha ? 6 : 2, 8, samples, {}, {}, true});
}

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    // Only names are kept, so two listings compare equal exactly when no file was added or
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

class FileFilters : public ImageTestEnv {};

TEST_F(FileFilters, GiveTheFileThatFilteringTheLoadedPictureGives) {
    // 13x37 runs in bands of a few rows where there are processors for them.
    struct { int width, height; } sizes[] = {{11, 7}, {2, 3}, {9, 1}, {1, 6}, {13, 37}};
    struct { const char* name; gfx::image_format format; } outputs[] = {{"png", gfx::image_format::png},
                                                                       {"bmp", gfx::image_format::bmp}};
    for (auto size : sizes)
        for (bool alpha : {false, true}) {
            gfx::raster picture = varied_picture(size.width, size.height, alpha);
            // The same picture goes in as a plain PNG, an interlaced PNG and a TIFF, so each
            // decoder's rows feed the streamed path.
            std::string plain = save("plain.png", picture);
            write_bytes(path("interlaced.png"), interlaced_png(picture));
            std::string error;
            ASSERT_TRUE(gfx::save_image(picture, path("picture.tif"), gfx::image_format::tiff, error)) << error;
            for (const std::string& in : {plain, path("interlaced.png"), path("picture.tif")})
                for (const filter_case& c : filter_cases())
                    for (auto output : outputs) {
                        const std::string where = c.name + " on " + in + " to " + output.name + ", " +
                                                  std::to_string(size.width) + "x" + std::to_string(size.height) +
                                                  (alpha ? " with alpha" : "");
                        cl_fast_image image;
                        // Load and Save report failures as negative codes, so >= 0 accepts any
                        // success code.
                        ASSERT_GE(image.Load(in), 0) << where;
                        ASSERT_TRUE(c.in_memory(image)) << where;
                        ASSERT_GE(image.Save(path("expected"), output.format), 0) << where;
                        ASSERT_TRUE(c.from_file(in, path("streamed"), output.format, error)) << where << ": " << error;
                        // Comparing whole files, not pixels, also requires both paths to give the
                        // encoder the same layout and alpha choice.
                        EXPECT_EQ(read_bytes(path("streamed")), read_bytes(path("expected"))) << where;
                    }
        }
}

TEST_F(FileFilters, AFailureLeavesTheOutputAsItWasAndIsReported) {
    // Tall enough that the encoder has written rows before the input fails.
    gfx::raster picture = varied_picture(64, 300, false);
    const std::vector<uint8_t> whole = read_bytes(save("whole.png", picture));
    // The last checksum of the pixel data is wrong: every row but the last reads.
    std::vector<uint8_t> damaged = whole;
    // A PNG ends with the 12-byte IEND chunk, so byte size - 13 is the last byte of the CRC of the
    // chunk before it.
    damaged[damaged.size() - 13] ^= 1;
    write_bytes(path("damaged.png"), damaged);
    // Cutting at half keeps the header and ends the image data midway.
    write_bytes(path("cut.png"), std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    write_bytes(path("not_a_picture.png"), {'n', 'o'});
    const std::string missing_folder = path("none/out.png");

    for (const filter_case& c : filter_cases())
        for (const std::string& in : {path("damaged.png"), path("cut.png"), path("not_a_picture.png")}) {
            // 'old' is written first so the check can see that the failed run left the previous
            // output untouched.
            write_bytes(path("out.png"), {'o', 'l', 'd'});
            // Listed after out.png exists, so any extra name afterwards would be a leftover
            // temporary file.
            const std::set<std::string> before = names_in(root);
            std::string error;
            debugger.clear();
            EXPECT_FALSE(c.from_file(in, path("out.png"), gfx::image_format::png, error)) << c.name << " " << in;
            EXPECT_FALSE(error.empty()) << c.name << " " << in;
            EXPECT_EQ(read_bytes(path("out.png")), (std::vector<uint8_t>{'o', 'l', 'd'})) << c.name << " " << in;
            EXPECT_EQ(names_in(root), before) << c.name << " " << in;  // no temporary file left
            EXPECT_TRUE(debugger_holds("Failed to load image: " + in)) << c.name << " " << in;
        }

    for (const filter_case& c : filter_cases()) {
        std::string error;
        debugger.clear();
        // Here the input is fine and the output folder does not exist: the error must name that
        // folder, and no load failure may be reported.
        EXPECT_FALSE(c.from_file(path("whole.png"), missing_folder, gfx::image_format::png, error)) << c.name;
        EXPECT_NE(error.find(path("none")), std::string::npos) << error;
        EXPECT_FALSE(debugger_holds("Failed to load image")) << c.name;
    }
}

TEST_F(FileFilters, AnInputMayBeItsOwnOutput) {
    gfx::raster picture = varied_picture(40, 30, true);
    for (const filter_case& c : filter_cases()) {
        std::string in = save("same.png", picture);
        cl_fast_image image;
        ASSERT_GE(image.Load(in), 0);
        ASSERT_TRUE(c.in_memory(image));
        ASSERT_GE(image.Save(path("expected.png"), gfx::image_format::png), 0);
        std::string error;
        // Input and output are the same path; the result must still equal filtering the original
        // in memory.
        ASSERT_TRUE(c.from_file(in, in, gfx::image_format::png, error)) << c.name << ": " << error;
        EXPECT_EQ(read_bytes(in), read_bytes(path("expected.png"))) << c.name;
    }
}

// Every file-to-file job gives the pictures it gave before its rows were handed along
// between threads: the outputs' pixels are checked against fingerprints taken from the
// one-thread pipeline, for pictures of odd sizes, one row and one column, with and without
// alpha, once with the process on one processor and once on all it may use.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "image_fixtures.h"
#include "image_test_env.h"
#include "imaging/bws_filter_rebuild.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

namespace {

// A photo-like picture: a white margin two pixels wide around varied colours, with a few
// white pixels inside and alphas that cover the rules' thresholds.
gfx::raster margined_picture(int width, int height, bool alpha, uint32_t seed) {
    std::vector<gfx::Color> colours;
    std::vector<uint8_t> alphas;
    constexpr uint8_t alpha_steps[] = {0, 3, 5, 128, 250, 251, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Same generator step as the filter tests; the seed is passed in so each input file
            // gets its own picture.
            seed = seed * 1103515245u + 12345u;
            // The margin exists only when both sides exceed 4 pixels, so 41x1 and 1x29 have none
            // and get only generated colours.
            const bool margin = width > 4 && height > 4 && (x < 2 || y < 2 || x >= width - 2 || y >= height - 2);
            // About one inner pixel in eleven is white too, so white is not found only at the
            // edges.
            colours.push_back(margin || seed % 11 == 0 ? 0xFFFFFF : (seed >> 8) & 0xFFFFFF);
            // Margin pixels are fully opaque; inner alphas take one of the seven listed steps,
            // picked by the state's bits from bit 4 up.
            if (alpha) alphas.push_back(margin ? 255 : alpha_steps[(seed >> 4) % 7]);
        }
    return make_raster(width, height, colours, alphas);
}

uint64_t fingerprint(const gfx::raster& image) {
    // 64-bit FNV-1a: each byte is xored in, then the state is multiplied by the FNV prime.
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](uint64_t byte) { h = (h ^ byte) * 1099511628211ull; };
    // Width, height and the alpha flag go in first as four little-endian bytes each, e.g. width 37
    // adds 37, 0, 0, 0, so equal pixel bytes at different shapes still differ.
    for (int v : {image.width, image.height, image.has_alpha ? 1 : 0})
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint32_t>(v) >> shift & 0xFF);
    for (uint8_t byte : image.pixels) add(byte);
    return h;
}

// "fail" for a job that answered false, else the fingerprints of its files in order.
std::string fingerprints(bool done, const std::vector<std::string>& files) {
    // A failed job answers fail without reading any file, so outputs left by an earlier job are
    // never fingerprinted.
    if (!done) return "fail";
    std::string said;
    for (const std::string& file : files) {
        gfx::raster image;
        std::string error;
        // unknown lets load_image detect the format; an unreadable output answers its name and
        // error, which then fails the comparison with a readable message.
        if (!gfx::load_image(file, gfx::image_format::unknown, image, error)) return "unreadable " + file + ": " + error;
        char hex[24];
        // %016llx gives 16 zero-padded hex digits, well within the 24-byte buffer.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint(image)));
        // Fingerprints are joined by single spaces in the order files lists them.
        said += (said.empty() ? "" : " ") + std::string(hex);
    }
    return said;
}

// The filter editor's save: its tone and filter steps from the file to output.
bool editor_save(const std::string& input, const std::string& output, const filter_tones& tones,
                 const std::vector<std::string>& filters) {
    // Steps are added after open and take effect when make runs, as in the filter tests.
    filtered_rows rows;
    std::string error;
    if (!rows.open(input, error)) return false;
    // The tone table is added only when brightness or contrast is not 50, and saturation only when
    // it is not 50, so values of 50 add no step.
    if (tones.brightness != 50 || tones.contrast != 50)
        rows.add_table(brightness_contrast_table(brightness_offset(tones.brightness), contrast_percent(tones.contrast)));
    if (tones.saturation != 50) rows.add_saturation(saturation_offset(tones.saturation));
    // Named filters come after the tone and saturation steps, in the order given.
    for (const std::string& filter : filters) rows.add_named_filter(filter);
    gfx::pixel_buffer pixels;
    if (!rows.make(pixels, error)) return false;
    gfx::view_rows made(pixels, rows.has_alpha());
    return gfx::save_image(made, output, gfx::platform_format_for_name(output), error);
}

struct shape {
    const char* name;
    int width, height;
    bool alpha;
};

constexpr shape shapes[] = {
    {"37x23 alpha", 37, 23, true}, {"37x23", 37, 23, false}, {"41x1 alpha", 41, 1, true},
    {"1x29", 1, 29, false},        {"64x67", 64, 67, false},
};

// What each job gave for each shape, job then shape.
const std::map<std::string, std::string> expected = {
    {"adjust_illumination / 1x29", "ca957552d89b3f6d"},
    {"adjust_illumination / 37x23 alpha", "3d5c8f6460d96a8f"},
    {"adjust_illumination / 37x23", "eace0513a182ed6a"},
    {"adjust_illumination / 41x1 alpha", "36dd0d44419d9df0"},
    {"adjust_illumination / 64x67", "e8dee0031295ea46"},
    {"editor gaussian / 1x29", "115066373ede0b62"},
    {"editor gaussian / 37x23 alpha", "454a94eb186ebc7e"},
    {"editor gaussian / 37x23", "454a94eb186ebc7e"},
    {"editor gaussian / 41x1 alpha", "446b7dc1cc42c932"},
    {"editor gaussian / 64x67", "74f2fdd16c686fdb"},
    {"editor tones / 1x29", "a9ebae88bcb0d356"},
    {"editor tones / 37x23 alpha", "4c3debd77c707cba"},
    {"editor tones / 37x23", "411f43c687841337"},
    {"editor tones / 41x1 alpha", "36c861b7924bf9f9"},
    {"editor tones / 64x67", "eb90a58dc13993c6"},
    {"editor tones sharpen tif / 1x29", "e52f7b1edf7387f2"},
    {"editor tones sharpen tif / 37x23 alpha", "cc93a78e0687c7b5"},
    {"editor tones sharpen tif / 37x23", "cc93a78e0687c7b5"},
    {"editor tones sharpen tif / 41x1 alpha", "cd6a59dffd0b4aad"},
    {"editor tones sharpen tif / 64x67", "a58208348dccfd9b"},
    {"get_image_size / 1x29", "1 29 0 1 0 28"},
    {"get_image_size / 37x23 alpha", "37 23 2 2 34 20"},
    {"get_image_size / 37x23", "37 23 2 2 34 20"},
    {"get_image_size / 41x1 alpha", "41 1 1 0 40 0"},
    {"get_image_size / 64x67", "64 67 2 2 61 64"},
    {"make_alpha / 1x29", "086d9b5c3e3b7112"},
    {"make_alpha / 37x23 alpha", "ecd86172e1482e2a"},
    {"make_alpha / 37x23", "ecd86172e1482e2a"},
    {"make_alpha / 41x1 alpha", "6b13c68129acbb80"},
    {"make_alpha / 64x67", "7c4f5c0fad4511cb"},
    {"make_alpha trim / 1x29", "247dc766c99bd08e"},
    {"make_alpha trim / 37x23 alpha", "1dd4d18eac64282a"},
    {"make_alpha trim / 37x23", "1dd4d18eac64282a"},
    {"make_alpha trim / 41x1 alpha", "b2457e41d562b0a4"},
    {"make_alpha trim / 64x67", "38dd665582277bab"},
    {"make_alpha2 trim / 1x29", "96ac416bb84e9128"},
    {"make_alpha2 trim / 37x23 alpha", "d13a29f2709d1a47"},
    {"make_alpha2 trim / 37x23", "d13a29f2709d1a47"},
    {"make_alpha2 trim / 41x1 alpha", "629e38ea8c15fb7c"},
    {"make_alpha2 trim / 64x67", "5b0b518ac51f7433"},
    {"make_tileable linear / 1x29", "fail"},
    {"make_tileable linear / 37x23 alpha", "9a3895e126391452 fd4eaa6af05a6901 211d63f039f266d6 da72698c0b1a89e6 fed6e94f7097f601"},
    {"make_tileable linear / 37x23", "9a3895e126391452 fd4eaa6af05a6901 211d63f039f266d6 da72698c0b1a89e6 fed6e94f7097f601"},
    {"make_tileable linear / 41x1 alpha", "fail"},
    {"make_tileable linear / 64x67", "0f76e2bb8d71339a ac1c4d1cef984301 a33d25cb29b83fde c94605dd6199920e 582fa52b97e4217d"},
    {"make_tileable radial / 1x29", "fail"},
    {"make_tileable radial / 37x23 alpha", "9a3895e126391452 754dc849fd299d31 2e4e405b438a8d8c 8c73a5468eca3634 9bc089c5b2e0d0a1"},
    {"make_tileable radial / 37x23", "9a3895e126391452 754dc849fd299d31 2e4e405b438a8d8c 8c73a5468eca3634 9bc089c5b2e0d0a1"},
    {"make_tileable radial / 41x1 alpha", "fail"},
    {"make_tileable radial / 64x67", "0f76e2bb8d71339a d1347ec8a5042911 05550e4b4abe7d9c 30c90b3e6f8aabac ea778ccbb7e4fcb1"},
    {"merge_alpha_image / 1x29", "1f97a1b0b059e393"},
    {"merge_alpha_image / 37x23 alpha", "8bc66b6d7bac5942"},
    {"merge_alpha_image / 37x23", "59c4dd443bc1ef9e"},
    {"merge_alpha_image / 41x1 alpha", "ecb20c70db505786"},
    {"merge_alpha_image / 64x67", "04c5d0f08a77d8fb"},
    {"merge_alpha_image bmp / 1x29", "1f97a1b0b059e393"},
    {"merge_alpha_image bmp / 37x23 alpha", "06e98427d27065d2"},
    {"merge_alpha_image bmp / 37x23", "59c4dd443bc1ef9e"},
    {"merge_alpha_image bmp / 41x1 alpha", "d488075af5dd988a"},
    {"merge_alpha_image bmp / 64x67", "04c5d0f08a77d8fb"},
    {"trim_alpha / 1x29", "ebfc510fc2488182"},
    {"trim_alpha / 37x23 alpha", "3f173fb8bef8e277"},
    {"trim_alpha / 37x23", "52e144e4004bcb87"},
    {"trim_alpha / 41x1 alpha", "a7e8d8c61330a7ea"},
    {"trim_alpha / 64x67", "70fd671d35434f52"},
    {"trim_image bmp / 1x29", "a317e28ca873d7d6"},
    {"trim_image bmp / 37x23 alpha", "7ef35b609d3adf1e"},
    {"trim_image bmp / 37x23", "7ef35b609d3adf1e"},
    {"trim_image bmp / 41x1 alpha", "8a235c30e0e1b6b4"},
    {"trim_image bmp / 64x67", "2bb47e05146c2b3b"},
    {"trim_image from tif / 1x29", "a317e28ca873d7d6"},
    {"trim_image from tif / 37x23 alpha", "7ef35b609d3adf1e"},
    {"trim_image from tif / 37x23", "7ef35b609d3adf1e"},
    {"trim_image from tif / 41x1 alpha", "8a235c30e0e1b6b4"},
    {"trim_image from tif / 64x67", "2bb47e05146c2b3b"},
    {"trim_image gif / 1x29", "a317e28ca873d7d6"},
    {"trim_image gif / 37x23 alpha", "3dfcf7241fc2053d"},
    {"trim_image gif / 37x23", "3dfcf7241fc2053d"},
    {"trim_image gif / 41x1 alpha", "8a235c30e0e1b6b4"},
    {"trim_image gif / 64x67", "8be12fbf47c55a55"},
    {"trim_image jpg / 1x29", "1f2dce0d39ca0e8a"},
    {"trim_image jpg / 37x23 alpha", "35dfceb33a78928c"},
    {"trim_image jpg / 37x23", "35dfceb33a78928c"},
    {"trim_image jpg / 41x1 alpha", "f6626cf7d3b5f6cf"},
    {"trim_image jpg / 64x67", "a272165f5dbf5ce7"},
    {"trim_image png / 1x29", "a317e28ca873d7d6"},
    {"trim_image png / 37x23 alpha", "7ef35b609d3adf1e"},
    {"trim_image png / 37x23", "7ef35b609d3adf1e"},
    {"trim_image png / 41x1 alpha", "8a235c30e0e1b6b4"},
    {"trim_image png / 64x67", "2bb47e05146c2b3b"},
    {"trim_image tif / 1x29", "a317e28ca873d7d6"},
    {"trim_image tif / 37x23 alpha", "7ef35b609d3adf1e"},
    {"trim_image tif / 37x23", "7ef35b609d3adf1e"},
    {"trim_image tif / 41x1 alpha", "8a235c30e0e1b6b4"},
    {"trim_image tif / 64x67", "2bb47e05146c2b3b"},
};

}  // namespace

// ImageTestEnv supplies path, save and the test folder; every job reads the fixed inputs
// make_inputs writes for the current shape.
class FileJobOutputs : public ImageTestEnv {
protected:
    // The jobs by name; each answers its output files' fingerprints.
    std::map<std::string, std::function<std::string()>> jobs() {
        // All jobs share these input and output names, so each job's files are read right after it
        // runs, before the next job writes over them.
        const std::string in = path("in.png"), other = path("other.png"), jpeg = path("in.jpg"), tiff = path("in.tif");
        // out has no extension; each job appends its own.
        const std::string out = path("out");
        // make_tileable's intermediate images are found in the temporary folder after it runs and
        // are fingerprinted with the final output.
        const std::string temporary = get_temporary_directory();
        // kind names the intermediate files and mode is the letter passed to make_tileable.
        auto tiles = [=](const char* mode, const char* kind) {
            const std::string k = kind;
            // A failed make_tileable answers fail for all five files; the one-row and one-column
            // shapes expect exactly that.
            return fingerprints(make_tileable(in, out + ".png", mode),
                                {temporary + "diagonal.png", temporary + k + "_mask.png", temporary + k + "_merge1.png",
                                 temporary + k + "_merge2.png", out + ".png"});
        };
        auto trimmed = [=](const std::string& from, const std::string& ext) {
            // Only the output's extension differs between these jobs; in the table the png, bmp
            // and tif results share fingerprints while jpg and gif differ.
            return fingerprints(trim_image(from, out + ext), {out + ext});
        };
        // Each entry runs one job on the current inputs; in the table the two merge_alpha_image
        // variants agree on shapes without alpha and differ on those with it.
        return {
            {"trim_image png", [=] { return trimmed(in, ".png"); }},
            {"trim_image bmp", [=] { return trimmed(in, ".bmp"); }},
            {"trim_image tif", [=] { return trimmed(in, ".tif"); }},
            {"trim_image jpg", [=] { return trimmed(in, ".jpg"); }},
            {"trim_image gif", [=] { return trimmed(in, ".gif"); }},
            {"trim_image from tif", [=] { return trimmed(tiff, ".png"); }},
            {"get_image_size", [=] {
                 // Answered as six numbers; for 37x23 the last four, 2 2 34 20, are the area
                 // inside the 2-pixel white margin, since the margin covers x < 2 and x >= 35.
                 auto e = get_image_size(in);
                 return e ? std::to_string(e->width) + " " + std::to_string(e->height) + " " + std::to_string(e->xmin) +
                                " " + std::to_string(e->ymin) + " " + std::to_string(e->xmax) + " " +
                                std::to_string(e->ymax)
                          : "fail";
             }},
            {"make_alpha", [=] { return fingerprints(make_alpha(in, out + ".png", false, 0xFFFFFF), {out + ".png"}); }},
            {"make_alpha trim", [=] { return fingerprints(make_alpha(in, out + ".png", true, 0xFFFFFF), {out + ".png"}); }},
            {"make_alpha2 trim",
             [=] { return fingerprints(make_alpha2(in, other, out + ".png", true, 0xFFFFFF), {out + ".png"}); }},
            {"trim_alpha", [=] { return fingerprints(trim_alpha(in, out + ".png"), {out + ".png"}); }},
            {"merge_alpha_image",
             [=] { return fingerprints(merge_alpha_image(jpeg, in, out + ".png"), {out + ".png"}); }},
            {"merge_alpha_image bmp",
             [=] { return fingerprints(merge_alpha_image(other, in, out + ".bmp"), {out + ".bmp"}); }},
            {"make_tileable linear", [=] { return tiles("l", "linear"); }},
            {"make_tileable radial", [=] { return tiles("r", "radial"); }},
            {"adjust_illumination",
             [=] { return fingerprints(adjust_illumination(in, out + ".png"), {out + ".png"}); }},
            {"editor gaussian", [=] {
                 return fingerprints(editor_save(in, out + ".png", {}, {"Gaussian 5x5"}), {out + ".png"});
             }},
            {"editor tones sharpen tif", [=] {
                 return fingerprints(editor_save(in, out + ".tif", {60, 70, 40}, {"Sharpen", "Gamma"}), {out + ".tif"});
             }},
            {"editor tones", [=] {
                 return fingerprints(editor_save(in, out + ".png", {60, 70, 50}, {}), {out + ".png"});
             }},
        };
    }

    void make_inputs(const shape& s) {
        // in.png and in.tif hold the same seed-7 picture, with alpha when the shape asks;
        // other.png and in.jpg come from seeds 11 and 13 without alpha.
        const gfx::raster picture = margined_picture(s.width, s.height, s.alpha, 7);
        save("in.png", picture);
        save("other.png", margined_picture(s.width, s.height, false, 11));
        std::string error;
        // An ASSERT inside this void helper only returns from the helper; the test body still runs
        // its jobs.
        ASSERT_TRUE(gfx::save_image(picture, path("in.tif"), gfx::image_format::tiff, error)) << error;
        ASSERT_TRUE(gfx::save_image(margined_picture(s.width, s.height, false, 13), path("in.jpg"),
                                    gfx::image_format::jpeg, error))
            << error;
    }
};

TEST_F(FileJobOutputs, AreThePicturesOfOneThreadOnOneProcessorAndOnMany) {
    cpu_set_t all;
    // pid 0 means the calling thread; this saves the full set of processors the test may use.
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // one gets the lowest-numbered processor that all contains.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    for (const shape& s : shapes) {
        make_inputs(s);
        // jobs() is a std::map, so the jobs run in name order for every shape.
        for (const auto& [name, job] : jobs()) {
            const std::string key = name + " / " + s.name;
            // Each job runs first on one processor, then on all, against the same expected string,
            // so its result cannot depend on how many processors do the work.
            for (const cpu_set_t* processors : {&one, &all}) {
                // The mask is set before the job runs, so threads the job creates afterwards
                // inherit it.
                ASSERT_EQ(sched_setaffinity(0, sizeof *processors, processors), 0);
                const std::string said = job();
                const auto found = expected.find(key);
                // A key missing from expected fails and prints a line in the map's own format,
                // ready to paste with the value this run gave.
                if (found == expected.end())
                    ADD_FAILURE() << "    {\"" << key << "\", \"" << said << "\"},";
                else
                    EXPECT_EQ(said, found->second) << key << (processors == &one ? " on one processor" : " on all");
            }
        }
    }
    // Gives the thread back every processor it began with.
    sched_setaffinity(0, sizeof all, &all);
}

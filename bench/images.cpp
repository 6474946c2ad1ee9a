// The image methods on a 4096 x 4096 texture, each from file to file as a plug-in calls
// them. bench/compare_images.sh runs the same work with ImageMagick and libvips beside
// these and prints the ratios. LUMIVANE_BENCH_DIR names the folder for the texture and
// the outputs (default: a new temporary folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

namespace {

// The texture's margin bounds below are fixed pixel values that fit only this side.
constexpr int side = 4096;

// The folder is chosen once per process: a non-empty LUMIVANE_BENCH_DIR is used as given,
// otherwise a new temporary folder is made.
const std::string& bench_dir() {
    static const std::string dir = [] {
        const char* given = std::getenv("LUMIVANE_BENCH_DIR");
        if (given && *given) return std::string(given);
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return dir;
}

std::string file(const std::string& name) { return bench_dir() + "/" + name; }

// A texture-like picture: smooth colour with a little noise, on a white margin that the
// trimming and alpha methods remove.
const std::string& texture() {
    // Built and saved on the first call only; later calls return the stored path.
    static const std::string path = [] {
        gfx::raster image(side, side);
        uint32_t seed = 12345;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* p = image.at(x, y);
                // Leaves a content area from (300, 200) to (3799, 3899) inclusive, 3500 by 3700
                // pixels, inside the white margin.
                if (x < 300 || y < 200 || x >= 3800 || y >= 3900) {
                    p[0] = p[1] = p[2] = 255;
                    continue;
                }
                seed = seed * 1103515245u + 12345u;
                // The top four bits of the seed, 0 to 15, minus 8 give noise from -8 to 7.
                int noise = static_cast<int>(seed >> 28) - 8;
                // Each channel stays between 0 and 199 + 7 = 206, so no content pixel is white and
                // the trimmed box matches the margin exactly.
                p[0] = static_cast<uint8_t>(std::clamp((x / 16) % 200 + noise, 0, 254));
                p[1] = static_cast<uint8_t>(std::clamp((y / 16) % 200 + noise, 0, 254));
                p[2] = static_cast<uint8_t>(std::clamp(((x + y) / 32) % 200 + noise, 0, 254));
            }
        std::string name = file("texture.png");
        std::string error;
        // A failed save throws with the codec's message, ending the run rather than timing missing
        // input.
        if (!gfx::save_png(image, name, &error)) throw std::runtime_error(error);
        return name;
    }();
    return path;
}

void report(benchmark::State& state, bool ok) {
    if (!ok) state.SkipWithError("the operation failed");
}

void make_alpha_with_trim(benchmark::State& state) {
    // Each iteration overwrites the same output file.
    for (auto _ : state) report(state, make_alpha(texture(), file("alpha.png"), true, 0xFFFFFF));
}

void trim_image_png(benchmark::State& state) {
    for (auto _ : state) report(state, trim_image(texture(), file("trimmed.png")));
}

void get_image_size_png(benchmark::State& state) {
    for (auto _ : state) report(state, get_image_size(texture()).has_value());
}

void kernel_5x5(benchmark::State& state) {
    // Twenty-five ones, whose sum equals the 25 passed beside them.
    static const int box[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (auto _ : state) {
        cl_fast_image image;
        // The && chain stops at the first failure, so a failed load skips the filter and the save;
        // Load and Save report failure with a negative result.
        report(state, image.Load(texture()) >= 0 && image.apply_kernel(box, 5, 25, 0) &&
                          image.Save(file("kernel.png"), gfx::image_format::png) >= 0);
    }
}

void brightness_contrast_png(benchmark::State& state) {
    for (auto _ : state) {
        cl_fast_image image;
        report(state, image.Load(texture()) >= 0 && image.brightness_contrast(10, 20) &&
                          image.Save(file("tone.png"), gfx::image_format::png) >= 0);
    }
}

}  // namespace

// Wall-clock time over three fixed iterations, since every pass decodes and encodes a large PNG.
BENCHMARK(make_alpha_with_trim)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(trim_image_png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(get_image_size_png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(kernel_5x5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(brightness_contrast_png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

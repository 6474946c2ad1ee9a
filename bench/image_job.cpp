// One image job per process, as a plug-in runs them, for bench/compare_images.sh to time
// beside libvips doing the same work:
//   bench_image_job texture <side> <output.png>   makes the test texture
//   bench_image_job <job> <input.png> <output.png> runs one job
// Jobs: make_alpha_trim, trim_image, get_image_size, kernel_5x5, brightness_contrast.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "imaging/bws_file_filters.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

namespace {

// A texture-like picture: smooth colour with a little noise, on a white margin (about 7 %
// of the side) that the trimming and alpha jobs remove.
bool make_texture(int side, const std::string& output) {
    gfx::raster image(side, side);
    const int left = side * 300 / 4096, top = side * 200 / 4096, right = side * 3800 / 4096, bottom = side * 3900 / 4096;
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = image.at(x, y);
            if (x < left || y < top || x >= right || y >= bottom) {
                p[0] = p[1] = p[2] = 255;
                continue;
            }
            seed = seed * 1103515245u + 12345u;
            int noise = static_cast<int>(seed >> 28) - 8;
            p[0] = static_cast<uint8_t>(std::clamp((x / 16) % 200 + noise, 0, 254));
            p[1] = static_cast<uint8_t>(std::clamp((y / 16) % 200 + noise, 0, 254));
            p[2] = static_cast<uint8_t>(std::clamp(((x + y) / 32) % 200 + noise, 0, 254));
        }
    return gfx::save_png(image, output);
}

// The picture filtered on its way from one file to the other, as the library does it for
// a file; kernel_5x5 is a 5 x 5 box blur.
bool filtered(const std::string& input, const std::string& output, bool kernel) {
    static const int box[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string error;
    bool done = kernel ? apply_kernel_file(input, output, gfx::image_format::png, box, 5, 25, 0, error)
                       : brightness_contrast_file(input, output, gfx::image_format::png, 10, 20, error);
    if (!done) std::fprintf(stderr, "%s\n", error.c_str());
    return done;
}

bool run(const std::string& job, const std::string& input, const std::string& output) {
    if (job == "texture") return make_texture(std::atoi(input.c_str()), output);
    if (job == "make_alpha_trim") return make_alpha(input, output, true, 0xFFFFFF);
    if (job == "trim_image") return trim_image(input, output);
    if (job == "get_image_size") return get_image_size(input).has_value();
    if (job == "kernel_5x5") return filtered(input, output, true);
    if (job == "brightness_contrast") return filtered(input, output, false);
    if (job == "make_tileable") return make_tileable(input, output, "l");
    if (job == "adjust_illumination") return adjust_illumination(input, output);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <job> <input> <output>\n", argv[0]);
        return 2;
    }
    if (run(argv[1], argv[2], argv[3])) return 0;
    std::fprintf(stderr, "%s failed\n", argv[1]);
    return 1;
}

// Making a texture repeat without seams: the image is blended with a copy of itself moved
// by half its size, each weighted by a mask that is high at its own centre and low at its
// border, so the input's seams (in the middle of the moved copy) are covered by the input
// and the result's borders, taken from the input's middle, wrap without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/files/bws_folders.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"

namespace {

// Grey weights 1..255 that depend only on the position, built on the upper-left quarter
// and mirrored into the other three.
std::vector<uint8_t> tile_mask(int width, int height, bool radial) {
    const int half_width = width / 2, half_height = height / 2;
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height);
    auto at = [&](int x, int y) -> uint8_t& { return mask[static_cast<size_t>(y) * width + x]; };
    for (int y = 0; y < half_height; ++y)
        for (int x = 0; x < half_width; ++x) {
            double u;
            if (radial) {
                double dx = x - half_width, dy = y - half_height;
                u = 0.5 * std::sqrt(dx * dx / (double(width) * width) + dy * dy / (double(height) * height));
            } else {
                u = std::max(double(half_width - x) / half_width, double(half_height - y) / half_height);
            }
            uint8_t m = static_cast<uint8_t>(std::clamp(double_to_int(255 - 255 * u), 1, 255));
            at(x, y) = at(x, height - 1 - y) = at(width - 1 - x, y) = at(width - 1 - x, height - 1 - y) = m;
        }
    return mask;
}

void put_grey(cl_fast_image& image, int x, int y, int value) {
    uint8_t v = int_to_channel(value);
    image.set_pixel_rgb(x, y, v, v, v);
}

}  // namespace

bool make_tileable(const std::string& input, const std::string& output, const std::string& mode) {
    const char* method = "SEXT_calls::dll_call_make_tileable";
    pixel_error_scope scope;
    cl_fast_image source;
    if (source.Load(input) < 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", input);
        return false;
    }
    // An odd last column or row is dropped, so the copy moves by exactly half.
    const int width = source.GetWidth() & ~1, height = source.GetHeight() & ~1;
    if (width < 2 || height < 2) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Image too small to make tileable: %s", input);
        return false;
    }
    const int half_width = width / 2, half_height = height / 2;
    const bool radial = mode == "r";
    const std::string kind = radial ? "radial" : "linear";

    cl_fast_image shifted, mask_image, merge1, merge2, result;
    for (cl_fast_image* image : {&shifted, &mask_image, &merge1, &merge2, &result}) image->create(width, height, 24);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shifted.set_pixel((x + half_width) % width, (y + half_height) % height, source.get_pixel(x, y));

    const std::vector<uint8_t> mask = tile_mask(width, height, radial);
    auto weight = [&](int x, int y) { return int(mask[static_cast<size_t>(y) * width + x]); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put_grey(mask_image, x, y, weight(x, y));

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // N is the weight at the place the moved pixel came from.
            const int m = weight(x, y), n = weight((x + half_width) % width, (y + half_height) % height), d = m + n;
            const COLORREF own = source.get_pixel(x, y), moved = shifted.get_pixel(x, y);
            // Summed before the one division, so equal colours blend back to themselves.
            auto blend = [&](uint8_t mine, uint8_t theirs) { return int_to_channel((theirs * n + mine * m) / d); };
            result.set_pixel_rgb(x, y, blend(gfx::red_of(own), gfx::red_of(moved)),
                                 blend(gfx::green_of(own), gfx::green_of(moved)),
                                 blend(gfx::blue_of(own), gfx::blue_of(moved)));
            put_grey(merge1, x, y, gfx::red_of(own) * m / d);
            put_grey(merge2, x, y, gfx::red_of(moved) * n / d);
        }

    // The working images are kept beside each other in the private temporary folder for a
    // look at how the blend came about; only the result decides the answer.
    const std::string temporary = get_temporary_directory();
    shifted.Save(temporary + "diagonal.png");
    mask_image.Save(temporary + kind + "_mask.png");
    merge1.Save(temporary + kind + "_merge1.png");
    merge2.Save(temporary + kind + "_merge2.png");
    if (result.Save(output) >= 0) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}

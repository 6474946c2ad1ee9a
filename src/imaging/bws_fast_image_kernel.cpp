// Square-kernel convolution, the engine of the named filters. Results go into a working
// copy while every neighbour is read from the unchanged image; a neighbour outside the
// image reads pixel (0, 0), so the top-left colour bleeds into every border.
#include <algorithm>
#include <vector>

#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_numbers.h"

bool cl_fast_image::apply_kernel(const int* kernel, int size, int divisor, int offset) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    pixel_error_scope scope;
    cl_fast_image copy;
    if (!copy.copy_from(*this)) return false;
    const int width = GetWidth(), height = GetHeight(), k = size / 2;
    // The source as RGBQUAD words with a margin of the corner colour all round, read once,
    // so the inner loop needs neither the pixel view nor a bounds test.
    const RGBQUAD corner = get_pixel_rgbquad(0, 0);
    const int margin = std::max(size - 1, 0);
    const size_t padded_width = static_cast<size_t>(width) + static_cast<size_t>(margin);
    std::vector<RGBQUAD> padded(padded_width * (static_cast<size_t>(height) + static_cast<size_t>(margin)), corner);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            padded[static_cast<size_t>(y + k) * padded_width + static_cast<size_t>(x + k)] = get_pixel_rgbquad(x, y);
    auto channel = [&](long long sum) {
        long long value = (divisor != 0 ? sum / divisor : sum) + offset;
        return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long long red = 0, green = 0, blue = 0;
            // Kernel row r covers source row y + r - k, which is padded row y + r.
            for (int r = 0; r < size; ++r) {
                const RGBQUAD* line = padded.data() + static_cast<size_t>(y + r) * padded_width + static_cast<size_t>(x);
                const int* weights = kernel + static_cast<ptrdiff_t>(size) * r;
                for (int c = 0; c < size; ++c) {
                    long long weight = weights[c];
                    red += weight * rgbquad_red(line[c]);
                    green += weight * rgbquad_green(line[c]);
                    blue += weight * rgbquad_blue(line[c]);
                }
            }
            copy.set_pixel_rgbquad(x, y, make_rgbquad(channel(red), channel(green), channel(blue)));
        }
    return copy_from(copy);
}

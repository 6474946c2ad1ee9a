// Square-kernel convolution, the engine of the named filters. Results go into a working
// copy while every neighbour is read from the unchanged image; a neighbour outside the
// image reads pixel (0, 0), so the top-left colour bleeds into every border.
#include <vector>

#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_numbers.h"

bool cl_fast_image::apply_kernel(const int* kernel, int size, int divisor, int offset) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    pixel_error_scope scope;
    cl_fast_image copy;
    if (!copy.copy_from(*this)) return false;
    const int width = GetWidth(), height = GetHeight(), k = size / 2;
    const RGBQUAD corner = get_pixel_rgbquad(0, 0);
    // Rows of the source as RGBQUAD words, read once, so the inner loop touches no view.
    std::vector<RGBQUAD> source(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) source[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = get_pixel_rgbquad(x, y);
    auto channel = [&](long long sum) {
        long long value = (divisor != 0 ? sum / divisor : sum) + offset;
        return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long long red = 0, green = 0, blue = 0;
            for (int dy = -k; dy < size - k; ++dy) {
                int ny = y + dy;
                for (int dx = -k; dx < size - k; ++dx) {
                    int nx = x + dx;
                    RGBQUAD q = nx >= 0 && ny >= 0 && nx < width && ny < height
                                    ? source[static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)]
                                    : corner;
                    long long weight = kernel[(dx + k) + size * (dy + k)];
                    red += weight * rgbquad_red(q);
                    green += weight * rgbquad_green(q);
                    blue += weight * rgbquad_blue(q);
                }
            }
            copy.set_pixel_rgbquad(x, y, make_rgbquad(channel(red), channel(green), channel(blue)));
        }
    return copy_from(copy);
}

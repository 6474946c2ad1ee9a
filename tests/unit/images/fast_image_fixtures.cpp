/*
 * Builds test images from short colour lists and reads them back top row first; fill_fast_image
 * makes a 32-bit image only when alphas are given, otherwise 24 bits.
 */
#include "fast_image_fixtures.h"

#include <gtest/gtest.h>

void fill_fast_image(cl_fast_image& image, int width, int height, const std::vector<COLORREF>& colors,
                     const std::vector<uint8_t>& alphas) {
    bool alpha = !alphas.empty();
    ASSERT_TRUE(image.create(width, height, alpha ? 32 : 24, alpha ? gfx::dib_image::create_alpha_channel : 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Colours and alphas repeat by index: in a 2-wide image with three colours, pixel
            // (1,1) has index 3 and takes colours[0].
            size_t i = static_cast<size_t>(y * width + x);
            image.set_pixel(x, y, colors[i % colors.size()]);
            if (alpha) image.set_alpha(x, y, alphas[i % alphas.size()]);
        }
}

std::vector<COLORREF> all_pixels(cl_fast_image& image) {
    std::vector<COLORREF> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) out.push_back(image.get_pixel(x, y));
    return out;
}

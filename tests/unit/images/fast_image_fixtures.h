// Fast images built from a few colours for the pixel tests.
#pragma once

#include <vector>

#include "imaging/bws_fast_image.h"

// width x height at 24 bits (or 32 with alphas), colours row by row, repeating.
void fill_fast_image(cl_fast_image& image, int width, int height, const std::vector<COLORREF>& colors,
                     const std::vector<uint8_t>& alphas = {});
std::vector<COLORREF> all_pixels(cl_fast_image& image);

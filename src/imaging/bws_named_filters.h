// The named filters of the image-filter editor: a few fixed convolution kernels and a
// gamma curve, chosen by the exact (case-sensitive) text of a history entry.
#pragma once

#include <string_view>

struct named_filter {
    // A kernel of size x size weights, row by row, the first row above the pixel; or,
    // with size 0, the gamma curve g.
    const int* weights = nullptr;
    int size = 0, divisor = 0, offset = 0;
    float g = 0;
};

// False for a text that names no filter.
bool find_named_filter(std::string_view text, named_filter& filter);

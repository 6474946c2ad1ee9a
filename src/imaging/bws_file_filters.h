// Brightness and contrast, or a square kernel, applied on the way from one picture file
// to another. The saved file is the one that loading the input into a cl_fast_image,
// running the operation and saving it in format would give, but a PNG without interlace
// never stands whole in memory: the rows are made as the filter editor makes them
// (bws_filter_rebuild.h). Other inputs are decoded whole first; outputs other than PNG
// are gathered whole before they are encoded.
// On failure the output stays as it was and error says why; an input that cannot be read,
// at its start or further down, is traced as a failed load.
#pragma once

#include <string>

#include "platform/gfx/image_codec.h"

bool brightness_contrast_file(const std::string& input, const std::string& output, gfx::image_format format,
                              int brightness, int contrast, std::string& error);
bool apply_kernel_file(const std::string& input, const std::string& output, gfx::image_format format,
                       const int* kernel, int size, int divisor, int offset, std::string& error);

// The work of the image methods of the Ruby class: each reads its
// input files, works on images of its own and writes its output file; failures are
// reported as errors (trace kind 2) under the method's trace name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

using COLORREF = uint32_t;

// Transparent pixels of the alpha methods: RGB(150, 255, 150) with alpha 0.
constexpr COLORREF alpha_transparent_color = 0x96FF96;

bool make_alpha(const std::string& input, const std::string& output, bool trim, COLORREF key);
bool make_alpha2(const std::string& first, const std::string& second, const std::string& output, bool trim,
                 COLORREF key);
bool trim_alpha(const std::string& input, const std::string& output);
bool trim_image(const std::string& input, const std::string& output);

// The size of the trimmed image saved last in this process by trim_image or the alpha
// methods with trim, which the bump-map tool is given; 0 x 0 until one is saved.
struct trimmed_size {
    int width = 0, height = 0;
};
trimmed_size& last_trimmed_size();

// Size and the bounding box of the pixels that are not pure white; the box stays
// inverted (minima above maxima) when every pixel is white.
struct image_extent {
    int width = 0, height = 0, xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
std::optional<image_extent> get_image_size(const std::string& file);

// "width", "height" (int), "height_to_width" (double); anything else: nothing.
using image_datum = std::variant<std::monostate, int, double>;
image_datum get_image_data(const std::string& file, const std::string& what);

bool merge_alpha_image(const std::string& first, const std::string& second, const std::string& output);

// A texture that repeats without seams, blended from the input and the input moved by half
// its size; mode "r" weighs them with a radial mask, anything else with a linear one. The
// working images go to the private temporary folder; the answer tells whether the output
// was written.
bool make_tileable(const std::string& input, const std::string& output, const std::string& mode);
// Removes a left-to-right lightness gradient; the output is always PNG.
bool adjust_illumination(const std::string& input, const std::string& output);

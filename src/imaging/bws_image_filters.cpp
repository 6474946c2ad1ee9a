/*
 * Turns a filter's text into either a square kernel from a fixed table or a gamma value, and
 * applies it to a cl_fast_image by convolution or gamma.
 */
#include <array>

#include "foundation/settings/bws_numbers.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_named_filters.h"

namespace {

struct named_kernel {
    std::string_view name;
    int size;
    std::array<int, 25> weights;  // row by row, the first row above the pixel
    int divisor;
    int offset;
};

// Names must match exactly, case included. Each kernel with a non-zero positive divisor has
// weights summing to that divisor, so flat areas keep their values. Edge's weights sum to 0 with
// divisor -1, so a flat area gives 0 / -1 + 255 = 255. Emboss's divisor 0 leaves the sum undivided
// before adding 127.
constexpr named_kernel named_kernels[] = {
    {"Sharpen", 3, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7, 0},
    {"Emboss", 3, {0, 0, -1, 0, 0, 0, 1, 0, 0}, 0, 127},
    {"Blur", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0},
    {"Smooth", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0},
    {"Gaussian 3x3", 3, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0},
    {"Gaussian 5x5", 5, {0, 1, 2, 1, 0, 1, 3, 4, 3, 1, 2, 4, 8, 4, 2, 1, 3, 4, 3, 1, 0, 1, 2, 1, 0}, 52, 0},
    {"Soften", 3, {1, 1, 1, 1, 8, 1, 1, 1, 1}, 16, 0},
    {"Edge", 3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 255},
};

constexpr float default_gamma = 1.23f;

// "Gamma" alone is the default curve; "Gamma:<number>" names its own, read with the C
// locale's decimal point whatever the user's locale, an unreadable number as 0.
float gamma_of(std::string_view filter) {
    // The search starts after the first character. "Gamma:2.2" finds the colon at 5 and gives 2.2;
    // "Gamma2" has no colon and gets 1.23.
    const size_t colon = filter.find(':', 1);
    if (colon == std::string_view::npos) return default_gamma;
    return static_cast<float>(atof_c(filter.substr(colon + 1)));
}

}  // namespace

bool find_named_filter(std::string_view text, named_filter& filter) {
    for (const named_kernel& kernel : named_kernels)
        if (text == kernel.name) {
            // The weights point into the constant table, so they remain valid after this call
            // returns.
            filter = {kernel.weights.data(), kernel.size, kernel.divisor, kernel.offset, 0};
            return true;
        }
    // Any text beginning with "Gamma" is taken as a gamma filter, whatever follows.
    if (text.substr(0, 5) != "Gamma") return false;
    // Size 0 is what tells apply_filter to run gamma instead of a kernel.
    filter = {nullptr, 0, 0, 0, gamma_of(text)};
    return true;
}

bool cl_fast_image::apply_filter(const std::string& text) {
    named_filter filter;
    if (!find_named_filter(text, filter)) return false;
    if (filter.size == 0) return gamma(filter.g);
    return apply_kernel(filter.weights, filter.size, filter.divisor, filter.offset);
}

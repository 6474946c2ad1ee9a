/*
 * Shrinks target in place to source's width-to-height ratio by trimming only the dimension that is
 * too long, rounding the kept size to nearest with exact halves going down.
 */
#include "imaging/bws_fit_rect.h"

#include <cmath>

#include "foundation/settings/bws_numbers.h"

bool fit_rect_to_aspect_ratio(RECT& target, const RECT& source, const std::string& alignment) {
    double source_width = static_cast<double>(source.right) - source.left;
    double source_height = static_cast<double>(source.bottom) - source.top;
    if (source_width == 0 || source_height == 0) return false;
    double f = source_width / source_height;
    // Widths and heights are taken in 64 bits, so a rectangle spanning most of the int range does
    // not overflow before the shift is computed.
    long long old_width = static_cast<long long>(target.right) - target.left;
    long long old_height = static_cast<long long>(target.bottom) - target.top;
    double ratio = static_cast<double>(old_width) / static_cast<double>(old_height);
    // Example: source 200 x 100 gives f = 2; a 300 x 100 target has ratio 3, so w =
    // floor(200.49999) = 200 and left moves by (300 - 200) / 2 = 50. A target of zero width and
    // height gives a NaN ratio, so neither branch runs and the result is false.
    if (ratio > f) {
        // Adding 0.49999 before floor rounds 100.4 to 100 and 100.6 to 101, but 100.5 also goes to
        // 100.
        int w = double_to_int(std::floor(static_cast<double>(old_height) * f + 0.49999));
        if (alignment != "left") target.left = static_cast<int>(target.left + (old_width - w) / 2);
        target.right = static_cast<int>(static_cast<long long>(target.left) + w);
        return true;
    }
    if (ratio < f) {
        int h = double_to_int(std::floor(static_cast<double>(old_width) / f + 0.49999));
        target.top = static_cast<int>(target.top + (old_height - h) / 2);
        target.bottom = static_cast<int>(static_cast<long long>(target.top) + h);
        return true;
    }
    return false;
}

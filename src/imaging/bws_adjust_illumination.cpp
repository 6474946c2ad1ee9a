// Flattening a left-to-right lightness gradient: a straight line is fitted to the mean
// HSL lightness of the columns, and every pixel's lightness is shifted against it, so the
// image settles around the lightness of its centre column.
#include <cmath>
#include <vector>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"

namespace {

uint8_t lightness_of(uint32_t hsl) { return static_cast<uint8_t>(hsl); }

// Least-squares slope of the column lightness over the column number.
double lightness_slope(cl_fast_image& image, const char* method) {
    const int width = image.GetWidth(), height = image.GetHeight();
    std::vector<double> column(width);
    double sum_x = 0, sum_lightness = 0;
    for (int x = 0; x < width; ++x) {
        double total = 0;
        for (int y = 0; y < height; ++y) total += lightness_of(colorref_to_hsl(image.get_pixel(x, y)));
        column[x] = total / height;
        sum_x += x;
        sum_lightness += column[x];
    }
    const double mean_x = sum_x / width;
    double sxx = 0, sxy = 0;
    for (int x = 0; x < width; ++x) {
        sxx += (x - mean_x) * (x - mean_x);
        sxy += (x - mean_x) * column[x];
    }
    // One column has no gradient to remove.
    const double slope = sxx > 0 ? sxy / sxx : 0;
    BWS_TRACE(method)("sx_horz: %g sy_horz: %g slope: %g intercept: %g", sum_x, sum_lightness, slope,
                      (sum_lightness - slope * sum_x) / width);
    return slope;
}

}  // namespace

bool adjust_illumination(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_adjust_illumination";
    pixel_error_scope scope;
    cl_fast_image source;
    if (source.Load(input) < 0 || source.GetWidth() <= 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not create load image : %s", input);
        return false;
    }
    const int width = source.GetWidth(), height = source.GetHeight();
    const double slope = lightness_slope(source, method);
    const bool keep_alpha = source.GetBPP() != 24;
    cl_fast_image out;
    out.create(width, height, keep_alpha ? 32 : 24, keep_alpha ? gfx::dib_image::create_alpha_channel : 0);
    for (int x = 0; x < width; ++x) {
        const double shift = (width * 0.5 - x) * slope;
        for (int y = 0; y < height; ++y) {
            const uint32_t hsl = colorref_to_hsl(source.get_pixel(x, y));
            const int lightness = int_to_channel(double_to_int(std::floor(lightness_of(hsl) + shift + 0.49999)));
            // packed_hsl_to_rgb takes lightness in byte 2 and hue in byte 0.
            const uint32_t word = static_cast<uint32_t>(lightness) << 16 | (hsl & 0xFF00) | (hsl >> 16 & 0xFF);
            out.set_pixel_rgbquad(x, y, packed_hsl_to_rgb(word));
            if (keep_alpha) out.set_alpha(x, y, source.get_alpha(x, y));
        }
    }
    if (out.Save(output, gfx::image_format::png) >= 0) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Cannot save trimmed Alpha Image: %s", output);
    return false;
}

// Flattening a left-to-right lightness gradient: a straight line is fitted to the mean
// HSL lightness of the columns, and every pixel's lightness is shifted against it, so the
// image settles around the lightness of its centre column. The file is read twice, a row
// at a time on a thread of its own: once for the line, once for the rows written.
#include <cmath>
#include <vector>

#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_color_space.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_image_numbers.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/threaded_rows.h"

namespace {

uint8_t lightness_of(uint32_t hsl) { return static_cast<uint8_t>(hsl); }

COLORREF colour_of(const uint8_t* pixel) { return gfx::rgb(pixel[2], pixel[1], pixel[0]); }

// Least-squares slope of the column lightness over the column number; false when a row
// could not be read.
bool lightness_slope(gfx::pixel_rows& rows, const char* method, double& slope) {
    const int width = rows.width(), height = rows.height();
    // Each column's total adds its rows from the top, as a column read downwards does.
    std::vector<double> column(static_cast<size_t>(width), 0.0);
    std::vector<uint8_t> space(rows.shape().row_bytes());
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows.next(space.data());
        if (!row) return false;
        for (int x = 0; x < width; ++x, row += 4) column[static_cast<size_t>(x)] += lightness_of(colorref_to_hsl(colour_of(row)));
    }
    double sum_x = 0, sum_lightness = 0;
    for (int x = 0; x < width; ++x) {
        column[static_cast<size_t>(x)] /= height;
        sum_x += x;
        sum_lightness += column[static_cast<size_t>(x)];
    }
    const double mean_x = sum_x / width;
    double sxx = 0, sxy = 0;
    for (int x = 0; x < width; ++x) {
        sxx += (x - mean_x) * (x - mean_x);
        sxy += (x - mean_x) * column[static_cast<size_t>(x)];
    }
    // One column has no gradient to remove.
    slope = sxx > 0 ? sxy / sxx : 0;
    BWS_TRACE(method)("sx_horz: %g sy_horz: %g slope: %g intercept: %g", sum_x, sum_lightness, slope,
                      (sum_lightness - slope * sum_x) / width);
    return true;
}

// The source's rows with every pixel's lightness shifted against the slope; the alpha of
// a picture that has it stays.
class flattened_rows final : public gfx::pixel_rows {
public:
    flattened_rows(gfx::pixel_rows& source, double slope)
        : pixel_rows({source.width(), source.height(), source.has_alpha() ? 4 : 3, source.has_alpha()}),
          source_(source), slope_(slope), space_(source.shape().row_bytes()) {}

    const uint8_t* next(uint8_t* space) override {
        const uint8_t* from = source_.next(space_.data());
        if (!from) {
            error_ = source_.error();
            return nullptr;
        }
        const int bytes = pixel_bytes();
        uint8_t* to = space;
        for (int x = 0; x < width(); ++x, from += 4, to += bytes) {
            const double shift = (width() * 0.5 - x) * slope_;
            const uint32_t hsl = colorref_to_hsl(colour_of(from));
            const int lightness = int_to_channel(double_to_int(std::floor(lightness_of(hsl) + shift + 0.49999)));
            // packed_hsl_to_rgb takes lightness in byte 2 and hue in byte 0, and gives
            // blue, green, red from the low byte up.
            const uint32_t word = static_cast<uint32_t>(lightness) << 16 | (hsl & 0xFF00) | (hsl >> 16 & 0xFF);
            const uint32_t quad = packed_hsl_to_rgb(word);
            to[0] = static_cast<uint8_t>(quad), to[1] = static_cast<uint8_t>(quad >> 8), to[2] = static_cast<uint8_t>(quad >> 16);
            if (bytes == 4) to[3] = from[3];
        }
        return space;
    }

private:
    gfx::pixel_rows& source_;
    double slope_;
    std::vector<uint8_t> space_;
};

}  // namespace

bool adjust_illumination(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_adjust_illumination";
    auto load_failed = [&](const std::string& why) {
        trace_load_failure(input, why);
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not create load image : %s", name_for_message(input));
        return false;
    };
    std::string error;
    double slope = 0;
    {
        gfx::file_rows file;
        if (!file.open(input, error) || file.width() <= 0) return load_failed(error);
        gfx::threaded_rows rows(file);
        if (!lightness_slope(rows, method, slope)) return load_failed(rows.error());
    }
    gfx::file_rows file;
    if (!file.open(input, error)) return load_failed(error);
    gfx::threaded_rows rows(file);
    flattened_rows flattened(rows, slope);
    if (gfx::save_image(flattened, output, gfx::image_format::png, error)) return true;
    if (!flattened.error().empty()) return load_failed(flattened.error());
    BWS_TRACE(method, TRACE_KIND_ERROR)("Cannot save trimmed Alpha Image: %s", name_for_message(output));
    return false;
}

#include "imaging/bws_file_filters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/bws_brightness_contrast.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_kernel_rows.h"

namespace {

// Saves the rows of input made new: rows_of(source, bytes) gives the function that writes
// the next output row, bytes bytes per pixel, from source's rows. Encoders take the rows
// once each from the top down.
template <class RowsOf>
bool save_made_rows(const std::string& input, const std::string& output, gfx::image_format format, bool alpha_kept,
                    RowsOf rows_of, std::string& error) {
    gfx::file_rows source;
    if (!source.open(input, error)) {
        trace_load_failure(input, error);
        return false;
    }
    const bool alpha = alpha_kept && source.has_alpha();
    const int bytes = alpha ? 4 : 3;
    auto next_row = rows_of(source, bytes);
    std::vector<uint8_t> line(static_cast<size_t>(source.width()) * static_cast<size_t>(bytes));
    gfx::pixel_rows rows{source.width(), source.height(), bytes, alpha,
                         [&](int y) -> const uint8_t* { return next_row(y, line.data()) ? line.data() : nullptr; }};
    if (gfx::save_image(rows, output, format, error)) return true;
    if (!source.error().empty()) {
        error = source.error();
        trace_load_failure(input, error);
    }
    return false;
}

// Row y of source with bytes bytes per pixel: blue, green, red and, with 4, alpha.
bool take_row(gfx::file_rows& source, int y, uint8_t* target, int bytes) {
    const uint8_t* p = source.row(y);
    if (!p) return false;
    const size_t count = static_cast<size_t>(source.width()) * static_cast<size_t>(bytes);
    for (size_t i = 0; i < count; i += static_cast<size_t>(bytes), p += 4)
        for (size_t c = 0; c < static_cast<size_t>(bytes); ++c) target[i + c] = p[c];
    return true;
}

}  // namespace

bool brightness_contrast_file(const std::string& input, const std::string& output, gfx::image_format format,
                              int brightness, int contrast, std::string& error) {
    const std::array<uint8_t, 256> table = brightness_contrast_table(brightness, contrast);
    auto rows_of = [&](gfx::file_rows& source, int bytes) {
        const size_t count = static_cast<size_t>(source.width()) * static_cast<size_t>(bytes);
        return [&source, &table, bytes, count](int y, uint8_t* target) {
            if (!take_row(source, y, target, bytes)) return false;
            for (size_t i = 0; i < count; i += static_cast<size_t>(bytes))
                target[i] = table[target[i]], target[i + 1] = table[target[i + 1]], target[i + 2] = table[target[i + 2]];
            return true;
        };
    };
    return save_made_rows(input, output, format, true, rows_of, error);
}

bool apply_kernel_file(const std::string& input, const std::string& output, gfx::image_format format,
                       const int* kernel, int size, int divisor, int offset, std::string& error) {
    auto rows_of = [&](gfx::file_rows& source, int bytes) {
        auto rows = std::make_shared<kernel_rows>(kernel, size, divisor, offset, source.width(), source.height(), bytes,
                                                  [&source, bytes](int y, uint8_t* into) { return take_row(source, y, into, bytes); });
        return [rows](int, uint8_t* target) { return rows->next(target); };
    };
    // The result is opaque, as the picture's working copy comes back without alpha.
    return save_made_rows(input, output, format, false, rows_of, error);
}

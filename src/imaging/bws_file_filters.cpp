/*
 * Both file filters share one path. save_made_rows opens the input as filtered_rows, lets the
 * caller add a single step, then hands the rows to save_filtered_rows. That function draws every
 * row through one reused buffer. Failures come back as false with error filled in.
 */
#include "imaging/bws_file_filters.h"

#include <functional>
#include <vector>

#include "imaging/bws_filter_rebuild.h"

namespace {

// Opens input, adds the step, and saves the rows one at a time.
bool save_made_rows(const std::string& input, const std::string& output, gfx::image_format format,
                    const std::function<void(filtered_rows&)>& add_step, std::string& error) {
    filtered_rows rows;
    if (!rows.open(input, error)) return false;
    add_step(rows);
    // The size is read after add_step, so the buffer matches the rows as the step leaves them.
    std::vector<uint8_t> line(static_cast<size_t>(rows.width()) * static_cast<size_t>(rows.pixel_bytes()));
    return save_filtered_rows(rows, [&](int) { return line.data(); }, output, format, error);
}

}  // namespace

bool brightness_contrast_file(const std::string& input, const std::string& output, gfx::image_format format,
                              int brightness, int contrast, std::string& error) {
    return save_made_rows(input, output, format,
                          [&](filtered_rows& rows) { rows.add_table(brightness_contrast_table(brightness, contrast)); }, error);
}

bool apply_kernel_file(const std::string& input, const std::string& output, gfx::image_format format,
                       const int* kernel, int size, int divisor, int offset, std::string& error) {
    return save_made_rows(input, output, format,
                          [&](filtered_rows& rows) { rows.add_kernel(kernel, size, divisor, offset); }, error);
}

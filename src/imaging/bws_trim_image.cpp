// Cropping an image to its content and measuring that content: a pixel counts when it
// is not pure white. Both read the file a row at a time and keep no picture: the crop
// reads it a second time for the rows it writes.
#include <optional>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_bump_map.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"
#include "platform/gfx/image_codec.h"

namespace {

// A pixel counts unless it is pure white.
bool counts(const uint8_t* pixel) { return (pixel[0] & pixel[1] & pixel[2]) != 255; }

// Opens name, traced as a failed load under method when it cannot be read.
bool open_measured(gfx::file_rows& rows, const std::string& name, const char* method) {
    std::string error;
    if (rows.open(name, error)) return true;
    trace_load_failure(name, error);
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name);
    return false;
}

// The size and content box of name.
std::optional<image_extent> measure(const std::string& name, const char* method) {
    gfx::file_rows rows;
    if (!open_measured(rows, name, method)) return std::nullopt;
    bounding_box box(rows.width(), rows.height());
    if (!find_box_in_rows(rows, counts, box)) {
        trace_load_failure(name, rows.error());
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name);
        return std::nullopt;
    }
    return image_extent{rows.width(), rows.height(), box.xmin, box.ymin, box.xmax, box.ymax};
}

}  // namespace

bool trim_image(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_image";
    std::optional<image_extent> extent = measure(input, method);
    if (!extent) return false;
    gfx::file_rows source;
    if (!open_measured(source, input, method)) return false;
    // The crop is saved without alpha, as a copy of the picture without the alpha flag is.
    const int width = extent->xmax - extent->xmin + 1, height = extent->ymax - extent->ymin + 1;
    gfx::pixel_rows crop{width, height, 4, false, [&](int y) -> const uint8_t* {
                             const uint8_t* row = source.row(extent->ymin + y);
                             return row ? row + static_cast<ptrdiff_t>(extent->xmin) * 4 : nullptr;
                         }};
    gfx::image_format format = gfx::platform_format_for_name(output);
    std::string error;
    const bool same_picture = source.width() == extent->width && source.height() == extent->height;
    if (width > 0 && height > 0 && same_picture && format != gfx::image_format::unknown &&
        gfx::save_image(crop, output, format, error)) {
        last_trimmed_size() = {width, height};
        return true;
    }
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}

std::optional<image_extent> get_image_size(const std::string& file) {
    const char* method = "SEXT_calls::dll_call_get_image_size";
    std::optional<image_extent> extent = measure(file, method);
    if (extent)
        BWS_TRACE(method)("SIZE: %d, %d MIN: %d, %d MAX: %d, %d", extent->width, extent->height, extent->xmin,
                          extent->ymin, extent->xmax, extent->ymax);
    return extent;
}

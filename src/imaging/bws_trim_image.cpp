// Cropping an image to its content and measuring that content: a pixel counts when it
// is not pure white.
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_bump_map.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"

namespace {

bool load_measured(cl_fast_image& image, const std::string& name, const char* method) {
    if (image.Load(name) < 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image: %s", name);
        return false;
    }
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image : %s", name);
        return false;
    }
    return true;
}

bounding_box content_box(const cl_fast_image& image) {
    const int bytes = image.GetBPP() / 8;
    return find_box(image.GetWidth(), image.GetHeight(), [&](int x, int y) {
        const uint8_t* p = image.row(y) + static_cast<ptrdiff_t>(x) * bytes;
        return (p[0] & p[1] & p[2]) != 255;
    });
}

}  // namespace

bool trim_image(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_image";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_measured(source, input, method)) return false;
    bounding_box box = content_box(source);
    // The crop is read straight from the source's rows; like any copy made at the
    // source's depth without the alpha flag, it is saved without alpha.
    const int bytes = source.GetBPP() / 8;
    gfx::pixel_rows crop{box.width(), box.height(), bytes, false, [&](int y) {
                             return source.row(box.ymin + y) + static_cast<ptrdiff_t>(box.xmin) * bytes;
                         }};
    gfx::image_format format = gfx::platform_format_for_name(output);
    std::string error;
    if (box.width() > 0 && box.height() > 0 && format != gfx::image_format::unknown &&
        gfx::save_image(crop, output, format, error)) {
        last_trimmed_size() = {box.width(), box.height()};
        return true;
    }
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}

std::optional<image_extent> get_image_size(const std::string& file) {
    const char* method = "SEXT_calls::dll_call_get_image_size";
    pixel_error_scope scope;
    cl_fast_image image;
    if (!load_measured(image, file, method)) return std::nullopt;
    bounding_box box = content_box(image);
    image_extent extent{image.GetWidth(), image.GetHeight(), box.xmin, box.ymin, box.xmax, box.ymax};
    BWS_TRACE(method)("SIZE: %d, %d MIN: %d, %d MAX: %d, %d", extent.width, extent.height, extent.xmin, extent.ymin,
                      extent.xmax, extent.ymax);
    return extent;
}

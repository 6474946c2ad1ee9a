// Cropping an image to its content and measuring that content: a pixel counts when it
// is not pure white.
#include "foundation/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"

namespace {

constexpr COLORREF white = 0xFFFFFF;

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

bounding_box content_box(cl_fast_image& image) {
    bounding_box box(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.get_pixel(x, y) != white) box.add(x, y);
    return box;
}

}  // namespace

bool trim_image(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_image";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_measured(source, input, method)) return false;
    bounding_box box = content_box(source);
    cl_fast_image out;
    if (out.create(box.width(), box.height(), source.GetBPP()))
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) out.set_pixel(x, y, source.get_pixel(box.xmin + x, box.ymin + y));
    if (out.Save(output) >= 0) return true;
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

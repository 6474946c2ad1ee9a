// Measuring an image loaded through the imaging kit, as its format from the name says.
#include "foundation/trace/bws_message_names.h"
#include "foundation/trace/bws_trace.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_ximage.h"

image_datum get_image_data(const std::string& file, const std::string& what) {
    const char* method = "SEXT_calls::dll_call_get_image_data";
    BWS_TRACE(method)("image name: %s", file);
    cl_ximage image(file);
    if (!image.IsValid()) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Image not found: %s", name_for_message(file));
        return {};
    }
    if (what == "width") return image.GetWidth();
    if (what == "height") return image.GetHeight();
    if (what == "height_to_width") return static_cast<double>(image.GetHeight()) / image.GetWidth();
    return {};
}

// Laying a second image over the first by the second's alpha, over the area they share.
#include <algorithm>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"

bool merge_alpha_image(const std::string& first, const std::string& second, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_merge_alpha_image";
    pixel_error_scope scope;
    cl_fast_image base, over;
    if (base.Load(first) < 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image1: %s", first);
        return false;
    }
    if (over.Load(second) < 0) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("Could not load image2: %s", second);
        return false;
    }
    const int width = std::min(base.GetWidth(), over.GetWidth());
    const int height = std::min(base.GetHeight(), over.GetHeight());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int a = over.get_alpha(x, y);
            if (a < 5) continue;
            COLORREF c2 = over.get_pixel(x, y);
            if (a >= 251) {
                base.set_pixel(x, y, c2);
                continue;
            }
            COLORREF c1 = base.get_pixel(x, y);
            auto mix = [&](uint8_t one, uint8_t two) { return static_cast<uint8_t>(((255 - a) * one + a * two) / 255); };
            base.set_pixel_rgb(x, y, mix(gfx::red_of(c1), gfx::red_of(c2)), mix(gfx::green_of(c1), gfx::green_of(c2)),
                               mix(gfx::blue_of(c1), gfx::blue_of(c2)));
        }
    // The write decides the answer, so a caller never takes a missing file for a merged one.
    if (base.Save(output) >= 0) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not save image: %s", output);
    return false;
}

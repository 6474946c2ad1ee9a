// Cutting a key colour out into transparency (one image, or two that differ where a
// shadow falls), and cropping an alpha image to its visible pixels. The output is always
// a 32-bit PNG with alpha, whatever its name says.
#include "foundation/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_methods.h"

namespace {

constexpr uint8_t opaque = 255;
constexpr uint8_t differing = 100;

bool load_input(cl_fast_image& image, const std::string& name, const char* method) {
    if (image.Load(name) >= 0 && image.GetWidth() > 0) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)("Could not create load image : %s", name);
    return false;
}

void put(cl_fast_image& out, int x, int y, COLORREF color, uint8_t alpha) {
    out.set_pixel(x, y, color);
    out.set_alpha(x, y, alpha);
}

// The output pixel for the source pixel at (x, y): transparent, or a colour and alpha.
template <class Rule>
bool write_alpha_output(cl_fast_image& source, const std::string& output, bool trim, const char* method, Rule rule) {
    const int width = source.GetWidth(), height = source.GetHeight();
    cl_fast_image out;
    bounding_box box(width, height);
    if (!trim) out.create(width, height, 32, gfx::dib_image::create_alpha_channel);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            auto [color, alpha] = rule(x, y);
            if (alpha != 0) box.add(x, y);
            if (!trim) put(out, x, y, color, alpha);
        }
    if (trim && out.create(box.width(), box.height(), 32, gfx::dib_image::create_alpha_channel)) {
        for (int x = 0; x < box.width(); ++x)
            for (int y = 0; y < box.height(); ++y) {
                auto [color, alpha] = rule(box.xmin + x, box.ymin + y);
                put(out, x, y, color, alpha);
            }
    }
    if (out.Save(output, gfx::image_format::png) >= 0) return true;
    BWS_TRACE(method, TRACE_KIND_ERROR)(trim ? "Cannot save trimmed Alpha Image: %s" : "Cannot save Alpha Image: %s", output);
    return false;
}

struct alpha_pixel {
    COLORREF color;
    uint8_t alpha;
};

}  // namespace

bool make_alpha(const std::string& input, const std::string& output, bool trim, COLORREF key) {
    const char* method = "SEXT_calls::dll_call_make_alpha";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_input(source, input, method)) return false;
    return write_alpha_output(source, output, trim, method, [&](int x, int y) {
        COLORREF c = source.get_pixel(x, y);
        return c == key ? alpha_pixel{alpha_transparent_color, 0} : alpha_pixel{c, opaque};
    });
}

bool make_alpha2(const std::string& first, const std::string& second, const std::string& output, bool trim,
                 COLORREF key) {
    const char* method = "SEXT_calls::dll_call_make_alpha2";
    pixel_error_scope scope;
    cl_fast_image one, two;
    if (!load_input(one, first, method) || !load_input(two, second, method)) return false;
    if (one.GetWidth() != two.GetWidth() || one.GetHeight() != two.GetHeight()) {
        BWS_TRACE(method, TRACE_KIND_ERROR)("%s", "Cannot create alpha image. Input images are not the same size");
        return false;
    }
    return write_alpha_output(one, output, trim, method, [&](int x, int y) {
        COLORREF c1 = one.get_pixel(x, y), c2 = two.get_pixel(x, y);
        if (c1 == key) return alpha_pixel{alpha_transparent_color, 0};
        return c1 == c2 ? alpha_pixel{c1, opaque} : alpha_pixel{c2, differing};
    });
}

bool trim_alpha(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_alpha";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_input(source, input, method)) return false;
    return write_alpha_output(source, output, true, method, [&](int x, int y) {
        return alpha_pixel{source.get_pixel(x, y), source.get_alpha(x, y)};
    });
}

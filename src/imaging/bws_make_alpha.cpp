// Cutting a key colour out into transparency (one image, or two that differ where a
// shadow falls), and cropping an alpha image to its visible pixels. The output is always
// a 32-bit PNG with alpha, whatever its name says.
#include <algorithm>
#include <vector>

#include "foundation/trace/bws_trace.h"
#include "imaging/bws_bounding_box.h"
#include "imaging/bws_bump_map.h"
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

struct alpha_pixel {
    COLORREF color;
    uint8_t alpha;
};

// Writes the output of rule(x, y), the output pixel for the source pixel at (x, y), as a
// 32-bit PNG with alpha; with trim only the box of the pixels that are not fully
// transparent. Rows are made one at a time as the encoder takes them.
template <class Rule>
bool write_alpha_output(int width, int height, const std::string& output, bool trim, const char* method, Rule rule) {
    bounding_box box(width, height);
    if (trim) {
        box = find_box(width, height, [&](int x, int y) { return rule(x, y).alpha != 0; });
    } else {
        box.add(0, 0);
        box.add(width - 1, height - 1);
    }
    std::vector<uint8_t> line(static_cast<size_t>(std::max(box.width(), 0)) * 4);
    gfx::pixel_rows rows{box.width(), box.height(), 4, true, [&](int y) {
                             uint8_t* p = line.data();
                             for (int x = box.xmin; x <= box.xmax; ++x, p += 4) {
                                 alpha_pixel out = rule(x, box.ymin + y);
                                 p[0] = gfx::blue_of(out.color), p[1] = gfx::green_of(out.color);
                                 p[2] = gfx::red_of(out.color), p[3] = out.alpha;
                             }
                             return line.data();
                         }};
    std::string error;
    if (box.width() > 0 && box.height() > 0 && gfx::save_image(rows, output, gfx::image_format::png, error)) {
        if (trim) last_trimmed_size() = {box.width(), box.height()};
        return true;
    }
    BWS_TRACE(method, TRACE_KIND_ERROR)(trim ? "Cannot save trimmed Alpha Image: %s" : "Cannot save Alpha Image: %s", output);
    return false;
}

COLORREF colour_at(const cl_fast_image& image, int x, int y) {
    const uint8_t* p = image.row(y) + static_cast<ptrdiff_t>(x) * (image.GetBPP() / 8);
    return gfx::rgb(p[2], p[1], p[0]);
}

}  // namespace

bool make_alpha(const std::string& input, const std::string& output, bool trim, COLORREF key) {
    const char* method = "SEXT_calls::dll_call_make_alpha";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_input(source, input, method)) return false;
    return write_alpha_output(source.GetWidth(), source.GetHeight(), output, trim, method, [&](int x, int y) {
        COLORREF c = colour_at(source, x, y);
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
    return write_alpha_output(one.GetWidth(), one.GetHeight(), output, trim, method, [&](int x, int y) {
        COLORREF c1 = colour_at(one, x, y), c2 = colour_at(two, x, y);
        if (c1 == key) return alpha_pixel{alpha_transparent_color, 0};
        return c1 == c2 ? alpha_pixel{c1, opaque} : alpha_pixel{c2, differing};
    });
}

bool trim_alpha(const std::string& input, const std::string& output) {
    const char* method = "SEXT_calls::dll_call_trim_alpha";
    pixel_error_scope scope;
    cl_fast_image source;
    if (!load_input(source, input, method)) return false;
    const bool has_alpha = source.GetBPP() == 32;
    return write_alpha_output(source.GetWidth(), source.GetHeight(), output, true, method, [&](int x, int y) {
        uint8_t alpha = has_alpha ? source.row(y)[4 * x + 3] : 255;
        return alpha_pixel{colour_at(source, x, y), alpha};
    });
}

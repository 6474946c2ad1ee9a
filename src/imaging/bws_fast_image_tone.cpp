// Tone operations of the fast image: background recolouring, brightness and contrast,
// saturation and gamma. Rows run outer and columns inner, in memory order.
#include "imaging/bws_display_colors.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_tone_tables.h"

namespace {

// Calls change(pixel) for every pixel in memory order; a pixel's bytes are blue, green,
// red and, at 32 bits, alpha, which no tone operation touches.
template <class Change>
void each_pixel(cl_fast_image& image, Change change) {
    const size_t bytes = static_cast<size_t>(image.GetBPP() / 8), count = static_cast<size_t>(image.GetWidth()) * bytes;
    for (int y = 0; y < image.GetHeight(); ++y) {
        uint8_t* p = image.row(y);
        for (size_t i = 0; i < count; i += bytes) change(p + i);
    }
}

// Every colour channel through table.
void map_channels(cl_fast_image& image, const tone_table& table) {
    if (image.GetBPP() == 24) {
        const size_t count = static_cast<size_t>(image.GetWidth()) * 3;
        for (int y = 0; y < image.GetHeight(); ++y) {
            uint8_t* p = image.row(y);
            for (size_t i = 0; i < count; ++i) p[i] = table[p[i]];
        }
        return;
    }
    each_pixel(image, [&](uint8_t* p) { p[0] = table[p[0]], p[1] = table[p[1]], p[2] = table[p[2]]; });
}

}  // namespace

bool cl_fast_image::swap_grey_background() {
    if (IsNull() || GetWidth() <= 0) return false;
    const COLORREF face = button_face_color();
    const uint8_t grey = gfx::red_of(background_grey);
    each_pixel(*this, [&](uint8_t* p) {
        if (p[0] == grey && p[1] == grey && p[2] == grey)
            p[0] = gfx::blue_of(face), p[1] = gfx::green_of(face), p[2] = gfx::red_of(face);
    });
    return true;
}

bool cl_fast_image::brightness_contrast(int brightness, int contrast) {
    if (IsNull() || GetWidth() <= 0) return false;
    map_channels(*this, brightness_contrast_table(brightness, contrast));
    return true;
}

bool cl_fast_image::saturate(int offset, int mode) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    if (mode == 2) return true;
    if (mode != 1) return false;
    const tone_table table = saturation_table(offset);
    each_pixel(*this, [&](uint8_t* p) { saturate_pixel(p, table); });
    return true;
}

bool cl_fast_image::gamma(float g) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    const tone_table table = gamma_table(g);
    map_channels(*this, table);
    // The result replaces the image as a copy of it would, without the alpha flag.
    forget_alpha_channel();
    return true;
}

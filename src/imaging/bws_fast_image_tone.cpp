// Tone operations of the fast image: background recolouring, brightness and contrast,
// saturation and gamma. Rows run outer and columns inner, in memory order.
#include <algorithm>
#include <cmath>

#include "imaging/bws_display_colors.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_image_numbers.h"

bool cl_fast_image::swap_grey_background() {
    if (IsNull() || GetWidth() <= 0) return false;
    pixel_error_scope scope;
    COLORREF face = button_face_color();
    for (int y = 0; y < GetHeight(); ++y)
        for (int x = 0; x < GetWidth(); ++x)
            if (get_pixel(x, y) == background_grey) set_pixel(x, y, face);
    return true;
}

bool cl_fast_image::brightness_contrast(int brightness, int contrast) {
    if (IsNull() || GetWidth() <= 0) return false;
    double factor = (contrast + 100.0) / 100.0;
    double shift = brightness + 128.0;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) table[v] = double_to_channel((v - 128) * factor + shift);
    // Straight over the rows in memory; a fourth byte is alpha and stays.
    const size_t bytes = static_cast<size_t>(GetBPP() / 8), count = static_cast<size_t>(GetWidth()) * bytes;
    for (int y = 0; y < GetHeight(); ++y) {
        uint8_t* p = row(y);
        if (bytes == 3) {
            for (size_t i = 0; i < count; ++i) p[i] = table[p[i]];
            continue;
        }
        for (size_t i = 0; i < count; i += bytes) p[i] = table[p[i]], p[i + 1] = table[p[i + 1]], p[i + 2] = table[p[i + 2]];
    }
    return true;
}

bool cl_fast_image::saturate(int offset, int mode) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    if (mode == 2) return true;
    if (mode != 1) return false;
    pixel_error_scope scope;
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(std::clamp<long long>(static_cast<long long>(i) + offset, 0, 255));
    for (int y = 0; y < GetHeight(); ++y)
        for (int x = 0; x < GetWidth(); ++x) {
            uint32_t hsl = rgb_to_hsl(get_pixel_rgbquad(x, y));
            hsl = (hsl & ~0xFF00u) | static_cast<uint32_t>(table[hsl >> 8 & 0xFF]) << 8;
            set_pixel_rgbquad(x, y, hsl_to_rgb(hsl));
        }
    return true;
}

bool cl_fast_image::gamma(float g) {
    if (GetWidth() <= 0 || GetHeight() <= 0) return false;
    pixel_error_scope scope;
    cl_fast_image copy;
    if (!copy.copy_from(*this)) return false;
    double p = 1.0 / g;
    double k = std::pow(255.0, p) / 255.0;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) table[v] = double_to_channel(std::pow(static_cast<double>(v), p) / k);
    for (int y = 0; y < GetHeight(); ++y)
        for (int x = 0; x < GetWidth(); ++x) {
            RGBQUAD q = get_pixel_rgbquad(x, y);
            copy.set_pixel_rgbquad(x, y, make_rgbquad(table[rgbquad_red(q)], table[rgbquad_green(q)], table[rgbquad_blue(q)]));
        }
    return copy_from(copy);
}

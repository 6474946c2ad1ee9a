// Recolouring a kit picture for display: the grey background becomes the button face or a
// highlight colour, the disabled look turns everything grey, and the alpha display modes
// lay the picture over a colour.
#include <algorithm>

#include "foundation/settings/bws_globals.h"
#include "imaging/bws_display_colors.h"
#include "imaging/bws_ximage.h"

namespace {

// Kinds 1 and 2 get fixed highlight colours and kinds 4 to 6 the global alpha display colour.
// Every other kind, including 0 and 3, gets the button face colour.
COLORREF replacement_color(int kind) {
    switch (kind) {
        case 1: return 0x64C7F9;
        case 2: return 0x96D2F8;
        case 4:
        case 5:
        case 6: return global_variables().get_global_COLORREF("calpha_display_color");
        default: return button_face_color();
    }
}

constexpr RGBQUAD grey_quad = make_rgbquad(192, 192, 192);

// Exact grey 192, 192, 192 becomes the replacement, with the top byte masked off before comparing.
// Any other colour becomes a grey halfway between its darkest channel and white: a minimum of 100
// gives 255 - 77.5, truncated to 177.
RGBQUAD disabled_look(RGBQUAD q, RGBQUAD replacement) {
    if ((q & 0xFFFFFF) == grey_quad) return replacement;
    int m = std::min({rgbquad_red(q), rgbquad_green(q), rgbquad_blue(q)});
    auto v = static_cast<uint8_t>(255 - (255 - m) * 0.5);
    return make_rgbquad(v, v, v);
}

}  // namespace

void cl_ximage::swap_colors(int kind) {
    if (!IsValid()) return;
    const COLORREF color = replacement_color(kind);
    const RGBQUAD c = colorref_to_rgbquad(color);
    // A palette picture only has its palette entries changed; the pixel loops never run for it.
    const bool palette = GetNumColors() > 0;
    if (kind == 3) {
        if (palette) {
            for (int i = 0; i < GetNumColors(); ++i) SetPaletteColor(i, disabled_look(GetPaletteColor(i), c));
        } else {
            for (int y = 0; y < GetHeight(); ++y)
                for (int x = 0; x < GetWidth(); ++x) SetPixelColor(x, y, disabled_look(GetPixelColor(x, y), c));
        }
        return;
    }
    bool alpha_kind = kind == 4 || kind == 5 || kind == 6;
    // For kinds other than 1, 2 and 4 to 6, nothing is changed when the replacement equals
    // background_grey.
    if (kind != 1 && kind != 2 && !alpha_kind && color == background_grey) return;
    if (palette) {
        for (int i = 0; i < GetNumColors(); ++i)
            if ((GetPaletteColor(i) & 0xFFFFFF) == grey_quad) SetPaletteColor(i, c);
        return;
    }
    for (int y = 0; y < GetHeight(); ++y)
        for (int x = 0; x < GetWidth(); ++x) {
            RGBQUAD q = GetPixelColor(x, y);
            if (alpha_kind && AlphaIsValid()) {
                int a = AlphaGet(x, y);
                // Kind 4 lays partly transparent pixels over c, weighted by their alpha, and
                // leaves the alpha as it is. For example, with a = 64 a channel becomes (c * 191 +
                // pixel * 64) / 255.
                if (kind == 4 && a >= 1 && a <= 254) {
                    auto mix = [&](uint8_t over, uint8_t pixel) {
                        return static_cast<uint8_t>((over * (255 - a) + pixel * a) / 255);
                    };
                    SetPixelColor(x, y, make_rgbquad(mix(rgbquad_red(c), rgbquad_red(q)), mix(rgbquad_green(c), rgbquad_green(q)),
                                                     mix(rgbquad_blue(c), rgbquad_blue(q))));
                    continue;
                }
                // Fully transparent pixels, and for kind 6 also those with alpha below 128, become
                // c and are made opaque. All other pixels fall through to the grey test. Without
                // valid alpha, the alpha kinds do only that grey test.
                if (a == 0 || (kind == 6 && a < 128)) {
                    SetPixelColor(x, y, c);
                    AlphaSet(x, y, 255);
                    continue;
                }
            }
            if ((q & 0xFFFFFF) == grey_quad) SetPixelColor(x, y, c);
        }
}

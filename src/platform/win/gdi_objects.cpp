/*
 * Brushes are colours in a table keyed by handle from the layer's counter. System-colour brushes
 * are computed handles in a fixed range, with no table entry. Bitmaps own their rasters in a
 * table.
 */
#include "platform/win/gdi_objects.h"

#include <map>

#include "platform/win/metrics.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

std::map<Hbrush, Color>& brushes() { return detail::layer().brushes; }
std::map<Hbitmap, gfx::raster>& bitmaps() { return detail::layer().bitmaps; }

}  // namespace

Hbrush create_solid_brush(Color color) {
    Hbrush h = detail::layer().next.brush++;
    // Only the low 24 bits of the colour are kept.
    brushes()[h] = color & 0xFFFFFF;
    return h;
}

// It has no table entry, so delete_brush returns false for it.
Hbrush sys_color_brush(int index) { return 0x0B000000 + static_cast<Hbrush>(index); }

bool delete_brush(Hbrush brush) { return brushes().erase(brush) != 0; }

bool is_brush(Hbrush brush) {
    return (brush >= 0x0B000000 && brush < 0x0B000000 + COLOR_COUNT) || brushes().count(brush) != 0;
}

Color brush_color(Hbrush brush) {
    // A system brush reads the current system colour, so it follows later colour changes.
    if (brush >= 0x0B000000 && brush < 0x0B000000 + COLOR_COUNT) return sys_color(static_cast<int>(brush - 0x0B000000));
    auto it = brushes().find(brush);
    // An unknown brush reads as colour 0.
    return it == brushes().end() ? 0 : it->second;
}

Hbitmap create_bitmap(gfx::raster pixels) {
    Hbitmap h = detail::layer().next.bitmap++;
    bitmaps()[h] = std::move(pixels);
    return h;
}


const gfx::raster* bitmap_pixels(Hbitmap bitmap) {
    auto it = bitmaps().find(bitmap);
    // A pointer into the map, which stays valid until that entry is erased or the layer is
    // replaced.
    return it == bitmaps().end() ? nullptr : &it->second;
}

}  // namespace ui

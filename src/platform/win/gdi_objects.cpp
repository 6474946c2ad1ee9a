#include "platform/win/gdi_objects.h"

#include <map>

#include "platform/win/metrics.h"
#include "platform/win/state_reset.h"

namespace ui {
namespace {

// Stock brushes live below this handle and follow the system colours.
constexpr Hbrush first_own_brush = 0x0B000100;

struct gdi_table {
    std::map<Hbrush, Color> brushes;
    std::map<Hbitmap, gfx::raster> bitmaps;
    Hbrush next_brush = first_own_brush;
    Hbitmap next_bitmap = 0x05000001;
};

gdi_table& table() {
    static gdi_table t;
    return t;
}

}  // namespace

Hbrush create_solid_brush(Color color) {
    Hbrush h = table().next_brush++;
    table().brushes[h] = color & 0xFFFFFF;
    return h;
}

Hbrush sys_color_brush(int index) { return 0x0B000000 + static_cast<Hbrush>(index); }

bool delete_brush(Hbrush brush) { return table().brushes.erase(brush) != 0; }

bool is_brush(Hbrush brush) {
    return (brush >= 0x0B000000 && brush < 0x0B000000 + COLOR_COUNT) || table().brushes.count(brush) != 0;
}

Color brush_color(Hbrush brush) {
    if (brush >= 0x0B000000 && brush < 0x0B000000 + COLOR_COUNT) return sys_color(static_cast<int>(brush - 0x0B000000));
    auto it = table().brushes.find(brush);
    return it == table().brushes.end() ? 0 : it->second;
}

Hbitmap create_bitmap(gfx::raster pixels) {
    Hbitmap h = table().next_bitmap++;
    table().bitmaps[h] = std::move(pixels);
    return h;
}


const gfx::raster* bitmap_pixels(Hbitmap bitmap) {
    auto it = table().bitmaps.find(bitmap);
    return it == table().bitmaps.end() ? nullptr : &it->second;
}

namespace detail {
void reset_gdi_objects() {
    Hbrush next_brush = table().next_brush;
    Hbitmap next_bitmap = table().next_bitmap;
    table() = gdi_table{};
    table().next_brush = next_brush;
    table().next_bitmap = next_bitmap;
}
}  // namespace detail

}  // namespace ui

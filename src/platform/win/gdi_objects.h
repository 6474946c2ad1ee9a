// Brushes and bitmaps as handles, the way window code passes them around: a brush is a
// colour, a bitmap a raster. Stock icons are the documented IDI_ numbers.
#pragma once

#include <cstdint>

#include "platform/gfx/raster.h"
#include "platform/win/win_types.h"

namespace ui {

using Hbrush = uint32_t;
using Hbitmap = uint32_t;

Hbrush create_solid_brush(Color color);
Hbrush sys_color_brush(int index);  // never needs deleting
bool delete_brush(Hbrush brush);
bool is_brush(Hbrush brush);
Color brush_color(Hbrush brush);

Hbitmap create_bitmap(gfx::raster pixels);
const gfx::raster* bitmap_pixels(Hbitmap bitmap);  // null for no bitmap

constexpr uintptr_t IDI_HAND = 32513, IDI_QUESTION = 32514, IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516;

}  // namespace ui

// Bitmaps as handles, the way window code passes them around: a bitmap is a raster. Stock
// icons are the documented IDI_ numbers.
#pragma once

#include <cstdint>

#include "platform/gfx/raster.h"
#include "platform/win/win_types.h"

namespace ui {

Hbitmap create_bitmap(gfx::raster pixels);
const gfx::raster* bitmap_pixels(Hbitmap bitmap);  // null for no bitmap
bool delete_bitmap(Hbitmap bitmap);

constexpr uintptr_t IDI_HAND = 32513, IDI_QUESTION = 32514, IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516;

}  // namespace ui

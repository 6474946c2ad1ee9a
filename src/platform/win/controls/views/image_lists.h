// Image lists (ImageList_*): pictures of one size behind a handle, which list and tree
// views draw beside their entries.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/draw_context.h"
#include "platform/gfx/raster.h"
#include "platform/win/core/gdi_objects.h"

namespace ui {

constexpr unsigned ILC_MASK = 0x0001, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020;

// An empty list of cx x cy pictures; 0 when a size is not positive.
Himagelist image_list_create(int cx, int cy, unsigned flags, int initial, int grow);
bool image_list_destroy(Himagelist list);
// Adds the bitmap as width / cx pictures side by side, as ImageList_Add does; answers the
// index of the first, or -1 when the bitmap holds no whole picture. The mask is not used.
int image_list_add(Himagelist list, Hbitmap image, Hbitmap mask);
int image_list_count(Himagelist list);  // -1 for no list
bool image_list_icon_size(Himagelist list, int& cx, int& cy);
// Draws picture `index` with its top-left corner at (x, y).
bool image_list_draw(Himagelist list, int index, gfx::draw_context& dc, int x, int y);

}  // namespace ui

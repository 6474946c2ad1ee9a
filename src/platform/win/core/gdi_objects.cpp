/*
 * Stores rasters in a map keyed by bitmap handles issued in sequence. Lookups of unknown or
 * deleted handles give null, and deleting answers whether a bitmap was there.
 */
#include "platform/win/core/gdi_objects.h"

#include <map>

#include "platform/win/layer_context.h"

namespace ui {
namespace {

std::map<Hbitmap, gfx::raster>& bitmaps() { return detail::layer().bitmaps; }

}  // namespace

Hbitmap create_bitmap(gfx::raster pixels) {
    Hbitmap h = detail::layer().next.bitmap++;
    bitmaps()[h] = std::move(pixels);
    return h;
}

const gfx::raster* bitmap_pixels(Hbitmap bitmap) {
    auto it = bitmaps().find(bitmap);
    return it == bitmaps().end() ? nullptr : &it->second;
}

bool delete_bitmap(Hbitmap bitmap) { return bitmaps().erase(bitmap) != 0; }

}  // namespace ui

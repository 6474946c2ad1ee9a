/*
 * Keeps each image list as a record in the layer's table, keyed by a handle that creation takes
 * from a counter. Adding cuts a bitmap into cx-wide pictures stored in that record, and count,
 * size and draw read them back. Destroying erases the record, so each later call on that handle
 * answers its failure value.
 */
#include "platform/win/controls/views/image_lists.h"

#include <algorithm>

#include "platform/win/layer_context.h"

namespace ui {
namespace {

// Null when the handle names no list; each public function turns that into its failure value.
detail::image_list_record* find_list(Himagelist list) {
    auto& lists = detail::layer().image_lists;
    auto it = lists.find(list);
    return it == lists.end() ? nullptr : &it->second;
}

}  // namespace

Himagelist image_list_create(int cx, int cy, unsigned flags, int initial, int grow) {
    (void)grow;
    if (cx <= 0 || cy <= 0) return 0;
    detail::layer_context& layer = detail::layer();
    // Handles come from a counter that this function only ever increases, so it never hands out a
    // destroyed handle again.
    const Himagelist handle = layer.next.image_list++;
    detail::image_list_record& record = layer.image_lists[handle];
    record.cx = cx;
    record.cy = cy;
    record.flags = flags;
    if (initial > 0) record.pictures.reserve(static_cast<size_t>(initial));
    return handle;
}

bool image_list_destroy(Himagelist list) { return detail::layer().image_lists.erase(list) > 0; }

int image_list_add(Himagelist list, Hbitmap image, Hbitmap) {
    detail::image_list_record* record = find_list(list);
    const gfx::raster* pixels = bitmap_pixels(image);
    if (!record || !pixels || pixels->width < record->cx || pixels->height < record->cy) return -1;
    const int first = static_cast<int>(record->pictures.size());
    // Cuts whole pictures left to right: a 50-wide bitmap with cx 16 gives pictures at 0, 16 and
    // 32, and its last 2 columns are dropped. Rows below cy are never read.
    for (int left = 0; left + record->cx <= pixels->width; left += record->cx) {
        gfx::raster picture(record->cx, record->cy, pixels->has_alpha);
        for (int y = 0; y < record->cy; ++y)
            std::copy(pixels->at(left, y), pixels->at(left, y) + record->cx * 4, picture.at(0, y));
        record->pictures.push_back(std::move(picture));
    }
    return first;
}

int image_list_count(Himagelist list) {
    const detail::image_list_record* record = find_list(list);
    return record ? static_cast<int>(record->pictures.size()) : -1;
}

bool image_list_icon_size(Himagelist list, int& cx, int& cy) {
    const detail::image_list_record* record = find_list(list);
    if (!record) return false;
    cx = record->cx;
    cy = record->cy;
    return true;
}

bool image_list_draw(Himagelist list, int index, gfx::draw_context& dc, int x, int y) {
    const detail::image_list_record* record = find_list(list);
    if (!record || index < 0 || index >= static_cast<int>(record->pictures.size())) return false;
    const gfx::raster& picture = record->pictures[static_cast<size_t>(index)];
    // Pictures with alpha are blended at full opacity; the others are copied opaque.
    if (picture.has_alpha)
        dc.alpha_blend({x, y, x + record->cx, y + record->cy}, picture, {0, 0, record->cx, record->cy}, 255, true);
    else
        dc.bit_blt(x, y, picture);
    return true;
}

}  // namespace ui

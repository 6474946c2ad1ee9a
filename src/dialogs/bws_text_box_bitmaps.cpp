// The pictures of the text viewer's Find and Copy buttons: dark strokes on the light grey
// that the viewer turns into the button face.
#include "dialogs/bws_text_box.h"

#include "platform/gfx/draw_context.h"

namespace {

constexpr gfx::Color grey = gfx::rgb(192, 192, 192), ink = gfx::rgb(0, 0, 0), glass = gfx::rgb(255, 255, 255);

// A magnifying glass: a round lens with a handle to the lower right.
gfx::raster find_picture() {
    gfx::raster picture(18, 18);
    gfx::draw_context dc(picture);
    dc.fill_rect({0, 0, 18, 18}, grey);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            const int dx = x - 6, dy = y - 6, d = dx * dx + dy * dy;
            if (d <= 16) dc.set_pixel(x, y, glass);
            else if (d <= 30) dc.set_pixel(x, y, ink);
        }
    for (int k = 0; k < 6; ++k) {
        dc.fill_rect({10 + k, 10 + k, 13 + k, 12 + k}, ink);
    }
    return picture;
}

// Two sheets, the front one lower right of the back one.
gfx::raster copy_picture() {
    gfx::raster picture(17, 16);
    gfx::draw_context dc(picture);
    dc.fill_rect({0, 0, 17, 16}, grey);
    for (const gfx::rect sheet : {gfx::rect{1, 1, 10, 12}, gfx::rect{6, 4, 16, 15}}) {
        dc.fill_rect(sheet, glass);
        dc.frame_rect(sheet, ink);
        for (int y = sheet.top + 3; y < sheet.bottom - 2; y += 2) dc.line({sheet.left + 2, y}, {sheet.right - 2, y}, ink);
    }
    return picture;
}

}  // namespace

gfx::raster text_box_bitmap(int id) {
    switch (id) {
    case IDB_TEXT_BOX_FIND: return find_picture();
    case IDB_TEXT_BOX_COPY: return copy_picture();
    default: return {};
    }
}

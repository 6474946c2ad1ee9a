// The STATIC class: text, frames and rectangles, icons and bitmaps. With SS_NOTIFY a
// click tells the parent STN_CLICKED.
#include "platform/win/controls/buttons/buttons.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

struct static_model : detail::class_data {
    // Holds whatever STM_SETIMAGE stored: an icon value for SS_ICON or a bitmap handle for
    // SS_BITMAP.
    uintptr_t image = 0;
};

void paint(Hwnd hwnd, gfx::draw_context& dc, const static_model& m) {
    Rect r = client_rect(hwnd);
    uint32_t style = window_style(hwnd), type = style & SS_TYPEMASK;
    Color face = prepare_control_colors(hwnd, dc, WM_CTLCOLORSTATIC, sys_color(COLOR_BTNFACE));
    switch (type) {
    // The rectangle, frame and etched kinds return before the face fill, so a frame kind leaves
    // its inside unpainted.
    case SS_BLACKRECT: dc.fill_rect(r, sys_color(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: dc.fill_rect(r, sys_color(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: dc.fill_rect(r, sys_color(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: dc.frame_rect(r, sys_color(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: dc.frame_rect(r, sys_color(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: dc.frame_rect(r, sys_color(COLOR_WINDOW)); return;
    // Etched lines are 2 pixels thick, along the top edge for the horizontal kind and the left
    // edge for the vertical kind.
    case SS_ETCHEDHORZ: draw_edge(dc, {r.left, r.top, r.right, r.top + 2}, edge::etched); return;
    case SS_ETCHEDVERT: draw_edge(dc, {r.left, r.top, r.left + 2, r.bottom}, edge::etched); return;
    case SS_ETCHEDFRAME: draw_edge(dc, r, edge::etched); return;
    default: break;
    }
    dc.fill_rect(r, face);
    if (type == SS_ICON) {
        draw_stock_icon(dc, r.left, r.top, m.image);
        return;
    }
    if (type == SS_BITMAP) {
        if (const gfx::raster* image = bitmap_pixels(static_cast<Hbitmap>(m.image))) {
            // Centring is in client coordinates: a 16-pixel bitmap in a 40-pixel control starts at
            // x 12. Without SS_CENTERIMAGE the bitmap starts at the corner. A handle without
            // pixels draws nothing over the face.
            if (style & SS_CENTERIMAGE) dc.bit_blt((r.width() - image->width) / 2, (r.height() - image->height) / 2, *image);
            else dc.bit_blt(0, 0, *image);
        }
        return;
    }
    if (type == SS_OWNERDRAW) {
        // The face is already filled before the parent is asked to draw.
        send_draw_item(hwnd, dc, ODT_STATIC, r);
        return;
    }
    unsigned flags = type == SS_CENTER ? gfx::DT_CENTER : type == SS_RIGHT ? gfx::DT_RIGHT : gfx::DT_LEFT;
    // Every text kind except SS_SIMPLE and SS_LEFTNOWORDWRAP wraps at word breaks.
    if (type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) flags |= gfx::DT_WORDBREAK;
    if (style & SS_NOPREFIX) flags |= gfx::DT_NOPREFIX;
    // SS_CENTERIMAGE makes text a single line centred vertically.
    if (style & SS_CENTERIMAGE) flags |= gfx::DT_VCENTER | gfx::DT_SINGLELINE;
    dc.draw_text(r, window_text(hwnd), flags);
}

}  // namespace

Lresult static_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_GETIMAGE: return static_cast<Lresult>(control_model<static_model>(hwnd).image);
    case STM_SETIMAGE: {
        uintptr_t& image = control_model<static_model>(hwnd).image;
        uintptr_t old = image;
        image = static_cast<uintptr_t>(l);
        return static_cast<Lresult>(old);
    }
    case WM_LBUTTONUP:
        // Notifies on the release alone, with no press tracking, so a release with no press here
        // still sends STN_CLICKED.
        if ((window_style(hwnd) & SS_NOTIFY) && is_effectively_enabled(hwnd)) notify_parent_command(hwnd, STN_CLICKED);
        return 0;
    case WM_PAINT:
        // Painting is handled here rather than in painted_control_proc. Nothing is drawn when
        // begin_paint gives no context.
        if (gfx::draw_context* dc = begin_paint(hwnd)) paint(hwnd, *dc, control_model<static_model>(hwnd));
        return 0;
    // Everything else goes to standard_control_proc.
    default: return standard_control_proc(hwnd, msg, w, l);
    }
}

}  // namespace ui

/*
 * Asks the parent to draw one item of an owner-drawn control by sending it WM_DRAWITEM with the
 * item's rectangle, state and data.
 */
#include "platform/win/controls/controls.h"

namespace ui {

void send_draw_item(Hwnd hwnd, gfx::draw_context& dc, unsigned type, const Rect& rect, unsigned state, unsigned item,
                    uintptr_t data) {
    DRAWITEMSTRUCT draw;
    draw.CtlType = type;
    draw.CtlID = static_cast<unsigned>(control_id(hwnd));
    draw.itemID = item;
    // Each request asks for the whole item to be drawn.
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = hwnd;
    draw.hDC = &dc;
    draw.rcItem = rect;
    draw.itemData = data;
    send_message(parent_of(hwnd), WM_DRAWITEM, draw.CtlID, reinterpret_cast<Lparam>(&draw));
}

}  // namespace ui

// What the standard controls share (BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, SCROLLBAR, the
// bars): owner drawing, class names, the kinds of button, and the spin and slide a user
// makes, with the notifications a user's action sends (the other actions: user_actions.h).
#pragma once

#include <cstdint>

#include "platform/win/core/window_system.h"

namespace gfx {
class draw_context;
}

namespace ui {

// Owner drawing (WM_DRAWITEM): hDC points at the gfx::draw_context of the paint.
constexpr unsigned ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5;
constexpr unsigned ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4;
constexpr unsigned ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10,
                   ODS_DEFAULT = 0x20;
struct DRAWITEMSTRUCT {
    unsigned CtlType = 0, CtlID = 0, itemID = 0, itemAction = 0, itemState = 0;
    Hwnd hwndItem = 0;
    void* hDC = nullptr;
    Rect rcItem;
    uintptr_t itemData = 0;
};
// Asks the parent of an owner-drawn control to draw one whole item into the paint's `dc`:
// the control itself (a button, a static) or row `item` of a list.
void send_draw_item(Hwnd hwnd, gfx::draw_context& dc, unsigned type, const Rect& rect, unsigned state = 0,
                    unsigned item = 0, uintptr_t data = 0);

constexpr unsigned IMAGE_BITMAP = 0, IMAGE_ICON = 1;

constexpr const char* PROGRESS_CLASS = "msctls_progress32";
constexpr const char* UPDOWN_CLASS = "msctls_updown32";
constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";
constexpr const char* TAB_CLASS = "SysTabControl32";

bool is_button_class(Hwnd hwnd, uint32_t type);  // a BUTTON of that BS_ type
uint32_t button_type(Hwnd hwnd);                 // style & BS_TYPEMASK of a BUTTON
bool is_push_button(Hwnd hwnd);
// Gives a push button the heavier frame of the default button (BS_DEFPUSHBUTTON) or takes
// it; other buttons keep their kind.
void show_as_default_button(Hwnd hwnd, bool is_default = true);
bool is_check_or_radio(Hwnd hwnd);

// How a user's typing ended (user_actions.h).
enum class typing { done, not_typable, beyond_limit };
// A click on a spin button's up or down arrow: the position moves by one and the parent
// hears WM_VSCROLL with SB_THUMBPOSITION.
bool user_spin(Hwnd hwnd, bool up);
// The slider dragged to a position: the parent hears WM_HSCROLL with TB_THUMBPOSITION,
// then TB_ENDTRACK, and the button is released over the slider.
bool user_slide(Hwnd hwnd, int position);

}  // namespace ui

// The layer's popups on one stack, in the order they opened: tips, drop-down lists and
// menus. A list or a menu takes the mouse capture as it opens, so every press reaches it,
// also one outside it, which closes it; a menu also takes the keys while it is the top
// popup that does. Tips only inform: the person's next key or press closes every tip
// before it reaches any window, as on the desktops. When another program takes the
// keyboard every popup closes. A popup is closed with WM_CANCELMODE, and leaves the stack
// when it is hidden or ends, also by itself (its time ran out, the mouse left its tool, an
// entry was chosen).
#pragma once

#include <vector>

#include "platform/win/popup_state.h"
#include "platform/win/win_types.h"

namespace ui {

// A popup shown: on the top of the stack (also when it was on it already). A list or a
// menu takes the capture.
void open_popup(Hwnd popup, popup_kind kind);
// A popup hidden or ended; the capture it held goes.
void close_popup(Hwnd popup);
// The open popups, bottom to top.
std::vector<Hwnd> open_popups();
// The top open menu, which the person's keys go to; 0 for none.
Hwnd popup_taking_keys();

// A key or a press of the person's.
void close_tips();
// Another program took the keyboard.
void close_all_popups();

}  // namespace ui

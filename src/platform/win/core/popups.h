// The layer's popups on one stack, in the order they opened: drop-down lists, the levels of
// a menu (each sub-menu above the level it opens from) and tips. A list or a menu level
// takes the mouse capture as it opens, so every press reaches it, also one outside it,
// which closes it; the top menu level also takes the keys, before any window (the grab
// that the one road of keys asks first). Tips only inform and never take the keyboard: a
// list or a menu opening, and the person's next key or press, close every tip before it
// reaches any window, as on the desktops. When another program takes the keyboard every
// popup closes. A popup is closed with WM_CANCELMODE, and leaves the stack with every popup
// above it when it is hidden or ends, also by itself (its time ran out, the mouse left its
// tool, an entry was chosen); the capture goes back to the list or menu left on top.
#pragma once

#include <optional>
#include <vector>

#include "platform/win/popup_state.h"
#include "platform/win/win_types.h"

namespace ui {

// A popup shown: on the top of the stack (also when it was on it already). A list or a
// menu takes the capture, and the tips close (a list closes every popup open before it).
void open_popup(Hwnd popup, popup_kind kind);
// A popup hidden or ended: it leaves the stack with the popups above it, which are told to
// close (a menu's levels are closed to the one below `popup` so).
void close_popup(Hwnd popup);
// The open popups, bottom to top.
std::vector<Hwnd> open_popups();
// What an open popup is; none for a window that is not one.
std::optional<popup_kind> popup_kind_of(Hwnd hwnd);
// The top open menu level, which the person's keys go to first; 0 for none.
Hwnd popup_taking_keys();

// A key or a press of the person's.
void close_tips();
// Another program took the keyboard.
void close_all_popups();

}  // namespace ui

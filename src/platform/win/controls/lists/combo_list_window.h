// The list that a drop-down combo box opens: a top-level popup of the layer under the box
// (above it where the screen ends), as wide as the box, its entries in the box's own order
// with one highlighted. It holds the mouse capture while it is open, so every press reaches
// it: a press and release on an entry picks that entry, a press outside the list closes it
// without a change. The list of a box made with WS_VSCROLL shows a scroll bar while it has
// more entries than rows (always with CBS_DISABLENOSCROLL), and a press on the bar scrolls
// it without closing it. It never takes the keyboard; the box hands it the keys (Up, Down,
// the wheel) as LB_SETCURSEL and WM_MOUSEWHEEL. LB_GETCURSEL answers the highlighted entry,
// LB_GETTOPINDEX the first one shown.
#pragma once

#include "platform/win/win_messages.h"

namespace ui {

constexpr const char* COMBOLBOX_CLASS = "COMBOLBOX";

// Opens the list of `combo` with `rows` entries at most in view and `highlight` lit;
// answers the list window, which holds the capture.
Hwnd open_combo_list(Hwnd combo, int rows, int highlight);

// The box's side: the list ends with the entry chosen, or -1 for none. Defined with the
// combo box.
void combo_list_closed(Hwnd combo, int chosen);

Lresult combo_list_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

// Maximized and minimized top-level windows (IsZoomed, IsIconic): show_window with
// SW_SHOWMAXIMIZED fills the primary screen, SW_MINIMIZE or SW_SHOWMINIMIZED sets the
// window aside, and SW_RESTORE or SW_SHOWNORMAL puts it back where it was. Centring a
// window over another.
#pragma once

#include "platform/win/win_types.h"

namespace ui {

bool is_zoomed(Hwnd hwnd);
bool is_iconic(Hwnd hwnd);

// A rectangle of the size of `box` centred over `around`, moved back inside the primary
// screen where it would stand out (its left and top edges win when it is larger).
Rect centred_on_screen(const Rect& box, const Rect& around);

namespace detail {
// The part of show_window that changes the placement.
void apply_show_placement(Hwnd hwnd, int command);
}  // namespace detail

}  // namespace ui

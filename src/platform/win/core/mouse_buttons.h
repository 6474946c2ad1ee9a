// The person's mouse buttons and wheel, delivered as the platform delivers them. A press
// goes to the window holding the capture, else WM_NCHITTEST asks the window under the
// mouse which part of it is there: its client area gets WM_LBUTTONDOWN (client point), any
// other part WM_NCLBUTTONDOWN (wparam: the hit code, lparam: the screen point). A second
// press soon after the first, near it and on the same window, is WM_LBUTTONDBLCLK for a
// class with CS_DBLCLKS and another WM_LBUTTONDOWN for the rest; a third is a plain press
// again. The release goes to the capture holder, else to the window whose client area took
// the press, else to the part of the window under the mouse.
#pragma once

#include <cstdint>

#include "platform/win/core/window_system.h"

namespace ui {

enum class mouse_button { left, right };

// How near in time and place two presses must be to make a double click.
constexpr int64_t double_click_ms = 500;
constexpr int double_click_distance = 4;

// `time_ms` is the input's own clock, which only has to move forward. Each answers the
// window that got the message (0 for none).
Hwnd press_mouse_button(mouse_button button, Point screen, int64_t time_ms);
Hwnd release_mouse_button(mouse_button button, Point screen);

// The wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the person) with the
// mouse at a screen point: WM_MOUSEWHEEL to the window that holds the capture, else to the
// window under the mouse (its nearest enabled one), whether it has the keyboard or not. A
// window that does not scroll passes it to the window it is in.
void roll_mouse_wheel(Point screen, int delta);
// The wheel turned sideways (positive to the right): WM_MOUSEHWHEEL, to the same window.
void tilt_mouse_wheel(Point screen, int delta);

// The mouse keys and modifier keys held now, as MK_* flags.
unsigned mouse_key_flags();

}  // namespace ui

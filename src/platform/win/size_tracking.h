// Sizing a window by its frame, as the platform's frames do: a press on a sizing edge or
// corner of a WS_THICKFRAME window (WM_NCLBUTTONDOWN with HTLEFT to HTBOTTOMRIGHT) takes
// the mouse capture; every move then sets the window's rectangle from the edges held
// (WM_SIZE follows), never smaller than the smallest tracking size; the release ends it.
#pragma once

#include "platform/win/window_system.h"

namespace ui {

// Answers whether a sizing began: the code names an edge or corner, the window has a
// thick frame and is not maximized.
bool begin_size_tracking(Hwnd hwnd, int hit, Point screen);
// Delivery hands every message here first: while the window is sized, its mouse messages
// (WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED) are the sizing's, not the window's own
// code's; answers whether the message was taken.
bool follow_size_tracking(Hwnd hwnd, unsigned msg, Lparam l);

}  // namespace ui

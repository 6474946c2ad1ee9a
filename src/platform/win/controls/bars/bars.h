// The bars' family: the scroll bar control (SCROLLBAR), the progress bar, the up-down
// control and the trackbar. Internal to the window layer.
#pragma once

#include "platform/win/core/window_system.h"

namespace ui {

Lresult scrollbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult progress_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult updown_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult trackbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

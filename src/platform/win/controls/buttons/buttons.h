// The buttons' family: push, check and radio buttons and group boxes (BUTTON), and static
// texts, pictures and frames (STATIC). Internal to the window layer.
#pragma once

#include "platform/win/core/window_system.h"

namespace ui {

Lresult button_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult static_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

// Which part of a window a screen point is on, as WM_NCHITTEST answers it for every class
// that leaves the message to the default: the client area, the frame's scroll bars, the
// caption and its close box, the sizing edges of a WS_THICKFRAME window, the border.
#pragma once

#include "platform/win/core/window_system.h"

namespace ui {

int default_hit_test(Hwnd hwnd, Point screen);

}  // namespace ui

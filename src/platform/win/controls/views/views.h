// The views' family: the list view (list_view.h) and the tree view (tree_view.h). Internal
// to the window layer.
#pragma once

#include "platform/win/core/window_system.h"

namespace ui {

Lresult list_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult tree_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

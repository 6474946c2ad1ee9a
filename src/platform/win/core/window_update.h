// UpdateWindow: a window whose picture changed is drawn at once where a screen shows it,
// while its caller goes on working without letting messages through (a wait dialog during
// a long call). Headless no screen shows it, and nothing happens.
#pragma once

#include "platform/win/layer_hooks.h"
#include "platform/win/win_types.h"

namespace ui {

void update_window(Hwnd hwnd);

void install_window_presenter(window_presenter presenter);

}  // namespace ui

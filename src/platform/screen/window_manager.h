// Moves by the window manager. A Wayland compositor moves a window whose caption is
// pressed itself (SDL's hit test hands it the press, which it honours only while the button
// is down). On X a window manager moves it only when asked, and a move asked for after the
// button came up would wait for a release that never comes: the layer asks once the caption
// was dragged with the button held. Without a window manager the layer moves the window
// itself, as it sizes windows by their edges.
#pragma once

#include <SDL.h>

#include "platform/win/win_types.h"

namespace ui::screen_detail {

// Hands the drag of the window's caption, pressed at a point of the screen (the manager
// moves the window by the pointer's way from there), to the window manager while the first button is
// still down, where a window manager that follows the desktop's conventions runs (asked
// at each drag, so one started or ended later counts); answers whether it did.
bool begin_desktop_move(SDL_Window* window, Point pressed_at);

}  // namespace ui::screen_detail

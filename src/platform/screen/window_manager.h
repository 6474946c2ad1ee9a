// Whether the desktop moves a window whose caption is dragged: a Wayland compositor always
// does, an X display only while a window manager runs on it. Without one the layer moves
// the window itself, as it sizes windows by their edges.
#pragma once

#include <SDL.h>

namespace ui::screen_detail {

bool desktop_moves_windows(SDL_Window* window);

}  // namespace ui::screen_detail

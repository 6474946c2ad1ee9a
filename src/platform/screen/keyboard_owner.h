// The keyboard stays with the layer's active window. On X without a window manager, SDL
// gives the X focus to every window it shows, tips included, and a focused window that
// closes leaves the focus with nothing: every key after it would be lost. The focus that
// went to one of our tips or to nothing goes back to the active window at once, without
// raising it over the tip; focus that another program holds stays there.
#pragma once

#include <SDL.h>

#include <vector>

namespace ui::screen_detail {

void keep_keyboard(SDL_Window* active, const std::vector<SDL_Window*>& tips);

}  // namespace ui::screen_detail

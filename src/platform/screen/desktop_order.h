// The desktop stacks our windows as the layer orders them. A window owned by another of
// ours names it in WM_TRANSIENT_FOR, so a window manager keeps it above its owner. When
// the layer's order changes (a window was activated), the windows that came up are
// raised, as few as give the new order, so other programs' windows keep their places
// among ours.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/win/win_types.h"

namespace ui::screen_detail {

// The windows to raise, in this order, so that `stacked` becomes `wanted`: the same
// windows, both bottom to top.
std::vector<Hwnd> windows_to_raise(const std::vector<Hwnd>& stacked, const std::vector<Hwnd>& wanted);

void mark_owned(SDL_Window* window, SDL_Window* owner);
void raise_window(SDL_Window* window);

}  // namespace ui::screen_detail

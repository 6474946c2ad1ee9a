// The keyboard stays with the layer's active window. On X without a window manager, SDL
// gives the X focus to every window it shows, tips included, and a focused window that
// closes leaves the focus with nothing: every key after it would be lost. The focus that
// went to one of our tips or to nothing goes back to the active window at once, without
// raising it over the tip; focus that another program holds stays there, until the person
// presses on one of our windows.
#pragma once

#include <SDL.h>

#include <vector>

namespace ui::screen_detail {

void keep_keyboard(SDL_Window* active, const std::vector<SDL_Window*>& tips);
// Another program's window has the keyboard: not one of this process's windows, and not
// nothing (where no window manager gives it on, our own rule does). `ours` names the display.
bool keyboard_with_another_program(SDL_Window* ours);
// The person pressed on a window of ours while the keyboard was elsewhere: it comes to the
// front with the keyboard, as a window manager does on a press (and does already where
// there is one).
void give_keyboard(SDL_Window* window);

}  // namespace ui::screen_detail

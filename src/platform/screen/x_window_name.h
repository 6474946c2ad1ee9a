// The title of a desktop window as every X client reads it. In a UTF-8 locale SDL writes
// WM_NAME in the locale's own encoding, a type ("UTF-8") that the conventions between X
// clients do not know, so tools and window managers that read WM_NAME see no title. The
// title goes there again in the standard encodings (STRING, else COMPOUND_TEXT).
#pragma once

#include <SDL.h>

#include <string>

namespace ui::screen_detail {

void name_window(SDL_Window* window, const std::string& title);

}  // namespace ui::screen_detail

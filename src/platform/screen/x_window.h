// The X window behind a desktop window, for the few things SDL does not do itself.
#pragma once

#include <SDL.h>

// Xlib's own types, without its macros in the files that only pass them on.
struct _XDisplay;

namespace ui::screen_detail {

struct x_window {
    _XDisplay* display = nullptr;
    unsigned long window = 0;  // an X window id
    explicit operator bool() const { return window != 0; }
};

// None where the window is missing or the desktop is not X.
x_window x_window_of(SDL_Window* window);

}  // namespace ui::screen_detail

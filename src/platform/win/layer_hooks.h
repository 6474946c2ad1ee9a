// What the parts above the window layer install into it: the screen mode draws a window at
// once, shares the desktop's clipboard and moves windows by their captions, the host
// decides how a wait blocks. Types only,
// so that the layer's context can hold them.
#pragma once

#include <memory>

#include "platform/win/win_types.h"

namespace ui {

class clipboard_backend;
struct blocking_wait;

// What draws a window on the screen at once; none: headless.
using window_presenter = void (*)(Hwnd hwnd);
// How a wait blocks; none: in place.
using host_wait_hook = void (*)(const blocking_wait& wait);
// Asked once the person dragged a window's caption, pressed at a point of the screen, past
// the drag distance with the button held: answers whether the desktop took the move (its
// window manager moves the window); none, or false: the layer moves it.
using desktop_mover = bool (*)(Hwnd hwnd, Point pressed_at);

namespace detail {

// They live as long as whoever installed them, across a reset of the layer.
struct layer_hooks {
    window_presenter presenter = nullptr;
    std::shared_ptr<clipboard_backend> clipboard;
    host_wait_hook host_wait = nullptr;
    desktop_mover mover = nullptr;
};

}  // namespace detail
}  // namespace ui

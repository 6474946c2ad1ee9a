// A press the layer holds until the button comes up: on a scroll bar's arrow, track or
// thumb, on a frame's caption or sizing edge. One at a time, as there is one mouse: while
// it is held, its window's messages go first to the press's handler, which takes the
// mouse's moves and release, its timer and the lost capture, and lets the rest through to
// the window's own code.
#pragma once

#include <optional>

#include "platform/win/mouse_state.h"
#include "platform/win/win_messages.h"

namespace ui {

// The press on `hwnd` is `handler`'s from now on.
void hold_press(Hwnd hwnd, held_press_handler handler);
// The press on `hwnd` ended.
void end_held_press(Hwnd hwnd);
// Delivery hands every message here before the window's own code.
std::optional<Lresult> take_held_press_message(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

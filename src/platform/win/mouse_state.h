// What the layer remembers of the mouse: the windows that track it, the last click, the
// window that took a press, the press the layer holds, a frame being sized and a scroll
// bar held.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/win/win_messages.h"
#include "platform/win/win_types.h"

namespace ui {

// What a point of a scroll bar is on: an arrow, the track before or after the thumb, the thumb.
enum class scroll_part { none, line_back, page_back, thumb, page_forward, line_forward };

// Takes the messages of a window while the layer holds a press on it: answers what a
// message is answered with, or nothing when the message is the window's own.
using held_press_handler = std::optional<Lresult> (*)(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

namespace detail {

struct mouse_tracking {
    Hwnd hwnd;
    bool hover, leave;
    unsigned hover_ms;
    int64_t rest_start;
};

// The last press of the left button, for counting double clicks.
struct click_record {
    Hwnd hwnd = 0;
    Point at;
    int64_t time_ms = 0;
    bool ended_double = false;  // it was the second of a double click: the next starts anew
};

struct mouse_press_state {
    click_record last_click;
    Hwnd pressed = 0;  // the window whose client area took the press: it gets the release
};

// The press the layer holds, and who takes its window's messages meanwhile.
struct held_press_slot {
    Hwnd hwnd = 0;
    held_press_handler handler = nullptr;
};

// A window being sized from one of its edges: where it stood and where the mouse took it.
struct size_tracking_state {
    Hwnd hwnd = 0;
    int hit = 0;
    Rect start;
    Point grab;
    bool dragged = false;  // a caption's press went past the drag distance
};

// A press held on a scroll bar: the part it began on, where on the thumb it took hold,
// the position a dragged thumb stands at, and the mouse's last place (window coordinates).
struct scroll_track {
    Hwnd hwnd = 0;
    int bar = 0;
    scroll_part part = scroll_part::none;
    int grab = 0, thumb_pos = 0;
    Point mouse;
    bool had_capture = false;  // the window held the capture before the press, and keeps it
};

}  // namespace detail
}  // namespace ui

// The mouse: moving it over windows (WM_MOUSEMOVE), and the tracking that windows ask for
// (TrackMouseEvent): WM_MOUSELEAVE when the mouse leaves the window, WM_MOUSEHOVER when it
// rests there for the hover time of the virtual clock. Each notice ends its tracking.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace ui {

struct TRACKMOUSEEVENT {
    unsigned dwFlags = 0;  // TME_HOVER, TME_LEAVE, TME_CANCEL
    Hwnd hwndTrack = 0;
    unsigned dwHoverTime = 0;  // HOVER_DEFAULT: 400 ms
};
bool track_mouse_event(const TRACKMOUSEEVENT& request);

// The visible, enabled-or-not window deepest under a screen point (the topmost first).
Hwnd window_from_point(Point screen);
// The visible window deepest under a screen point within `hwnd` (itself when no child is there).
Hwnd deepest_at(Hwnd hwnd, Point screen);
// Moves the cursor to a screen point: leave notices for tracked windows no longer under
// it, then WM_MOUSEMOVE (client coordinates) to the window that holds the capture, else to
// the window under it when WM_NCHITTEST puts the point in its client area, WM_NCMOUSEMOVE
// (the hit code, the screen point) when not; rest time restarts.
void move_mouse(Point screen);

// SetCapture / ReleaseCapture / GetCapture: while a window holds the capture, the mouse's
// moves and buttons go to it wherever the mouse is (a dragged thumb, an open drop-down
// list). The window that loses it gets WM_CAPTURECHANGED with the new holder; a window
// that ends loses it.
Hwnd set_capture(Hwnd hwnd);  // answers the window that held it before
bool release_capture();
Hwnd get_capture();

// For the clock: when the next hover notice is due, and sending those due at `now`.
int64_t next_hover_due();
void fire_due_hover(int64_t now);

}  // namespace ui

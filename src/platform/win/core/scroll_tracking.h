// A person's press on a scroll bar, held until the button comes up: an arrow asks for a
// line, the track beside the thumb for a page, both again and again while held (by the
// layer's timers); the dragged thumb reports where it is (SB_THUMBTRACK) and, let go, where
// it stays (SB_THUMBPOSITION). SB_ENDSCROLL closes every press. A frame bar's requests go
// to its window, a SCROLLBAR control's to its parent with the control's handle, the
// control's own position moved to each.
#pragma once

#include <optional>

#include "platform/win/core/scroll_bars.h"

namespace ui {

// Begins the tracking of a press at a screen point on the bar (SB_VERT, SB_HORZ or
// SB_CTL); the window takes the mouse capture until the release, or keeps it after the
// release when it held it before (an open drop-down list), and the layer holds the press
// meanwhile (held_press.h). A bar with nothing to scroll ignores the press.
void track_scroll_bar(Hwnd hwnd, int bar, Point screen);

// The part of the bar a press holds down while the mouse stays on it, for drawing.
scroll_part pressed_scroll_part(Hwnd hwnd, int bar);

}  // namespace ui

// The scroll bars of a window's frame (WS_VSCROLL, WS_HSCROLL): their range, page and
// position, which the window's own code keeps as SetScrollInfo does, and the thumb the frame
// draws from them.
#pragma once

#include "platform/win/window_system.h"

namespace ui {

constexpr int SB_HORZ = 0, SB_VERT = 1;

// Sets the parts of the bar's information the mask names; the position stays within the
// range less the page. Answers the position.
int set_scroll_info(Hwnd hwnd, int bar, const SCROLLINFO& info);
// All of the bar's information (a window that never set it: range 0..0, position 0).
SCROLLINFO scroll_info(Hwnd hwnd, int bar);
// Shows the bar (adds its style) or hides it; answers whether that changed the style.
bool show_scroll_bar(Hwnd hwnd, int bar, bool show);

// Where the thumb stands along a track of `length` pixels: its offset and size, the size in
// proportion to the page (at least `smallest`); zero size when the information has no page
// or the whole range fits.
struct thumb_span {
    int offset = 0, size = 0;
};
thumb_span scroll_thumb(const SCROLLINFO& info, int length, int smallest);

// A view that scrolls by whole lines (rows, nodes, lines of pictures) with `room` of its
// `lines` in sight: the bar comes and goes with the need when `bar_follows_need` (as the
// platform's list and tree views add their bar themselves), the top line stays within
// reach, and the bar hears range, page and position. Answers the top line kept.
int fit_line_scrolling(Hwnd hwnd, int lines, int room, int top, bool bar_follows_need);
// The top line a WM_VSCROLL request asks for (its code in wparam's low word, a thumb
// position in its high word), before fit_line_scrolling keeps it within reach.
int scroll_request_top(Wparam w, int top, int room, int lines);

}  // namespace ui

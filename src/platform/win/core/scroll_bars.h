// The scroll bars of a window's frame (WS_VSCROLL, WS_HSCROLL) and of the SCROLLBAR class:
// their range, page and position, which the window's own code keeps as SetScrollInfo does,
// and where the bar's arrows and thumb stand, which drawing and the person's clicks share.
#pragma once

#include <functional>

#include "platform/win/core/window_system.h"
#include "platform/win/mouse_state.h"

namespace ui {

// SB_CTL names a SCROLLBAR control's own bar.
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2;

// Sets the parts of the bar's information the mask names; the position stays within the
// range less the page. Answers the position.
int set_scroll_info(Hwnd hwnd, int bar, const SCROLLINFO& info);
// All of the bar's information (a window that never set it: range 0..0, position 0).
SCROLLINFO scroll_info(Hwnd hwnd, int bar);
// Shows the bar (adds its style) or hides it; answers whether that changed the style.
bool show_scroll_bar(Hwnd hwnd, int bar, bool show);

// Where the thumb stands along a track of `length` pixels between arrows `arrow` pixels
// long: its offset and size, the size in proportion to the page (at least half an arrow),
// an arrow's square when the information has no page; zero size when nothing scrolls (an
// empty range, or the whole range fits) or the track is too short for it.
struct thumb_span {
    int offset = 0, size = 0;
};
thumb_span scroll_thumb(const SCROLLINFO& info, int length, int arrow);

// The pieces of a bar that fills `whole`: the arrow boxes at its two ends and, where
// something scrolls, the thumb between them (else an empty rectangle).
struct scroll_bar_parts {
    Rect whole, first_arrow, last_arrow, thumb;
    bool vertical = true;
};
scroll_bar_parts lay_out_scroll_bar(const Rect& whole, bool vertical, const SCROLLINFO& info);

// What a point of the bar is on.
scroll_part scroll_part_at(const scroll_bar_parts& parts, Point p);

// The position that puts the thumb's leading edge `thumb_start` pixels along the track.
int thumb_drag_position(const scroll_bar_parts& parts, const SCROLLINFO& info, int thumb_start);

// A view that scrolls by whole lines (rows, nodes, lines of pictures) with `room` of its
// `lines` in sight: the bar comes and goes with the need when `bar_follows_need` (as the
// platform's list and tree views add their bar themselves), the top line stays within
// reach, and the bar hears range, page and position. Answers the top line kept.
int fit_line_scrolling(Hwnd hwnd, int lines, int room, int top, bool bar_follows_need);
// The top line a WM_VSCROLL request asks for (its code in wparam's low word, a thumb
// position in its high word), before fit_line_scrolling keeps it within reach.
int scroll_request_top(Wparam w, int top, int room, int lines);

// A view that scrolls both ways: by lines downwards, by pixels sideways. What it has to
// show, measured against its client area as the bars shown so far leave it.
struct view_extent {
    int lines = 0, room = 1;  // lines to show, lines that fit whole
    int width = 0;  // pixels across its content
};
// With `bars_follow_need` both bars come and go with the need (else they stay as the style
// has them). A bar takes room from the other way, so the fit starts from no bars and adds
// each that the content asks for until none more is asked. The bars then hear range, page
// and position, and `top` and `left` (the first pixel column in sight) are kept within
// reach.
void fit_view_scrolling(Hwnd hwnd, bool bars_follow_need, const std::function<view_extent()>& measure, int& top,
                        int& left);
// The left column a WM_HSCROLL request asks for, a line being `step` pixels, before
// fit_view_scrolling keeps it within reach.
int sideways_request_left(Wparam w, int left, int step, int page, int width);

// A scrolled control's answer to a message: when the message may have changed what it
// shows (`changed`), `fit` fits its scrolling again, unless the message ended the control.
inline Lresult fitted_after(Hwnd hwnd, Lresult result, bool changed, void (*fit)(Hwnd)) {
    if (changed && is_window(hwnd)) fit(hwnd);
    return result;
}

// A view's scroll requests and wheel turns (WM_VSCROLL by lines, WM_HSCROLL by lines of
// `step()` pixels, WM_MOUSEWHEEL and WM_MOUSEHWHEEL) against what `measure` says it shows; answers
// whether `msg` was one of them.
bool take_view_scroll_message(Hwnd hwnd, unsigned msg, Wparam w, const std::function<view_extent()>& measure,
                              const std::function<int()>& step, int& top, int& left);

// The wheel on a view that scrolls both ways: WM_MOUSEHWHEEL (positive to the right), and
// WM_MOUSEWHEEL with Shift held as desktops turn it (towards the person to the right),
// scroll sideways three lines a notch by WM_HSCROLL line requests; WM_MOUSEWHEEL without
// Shift as scroll_by_wheel.
void scroll_view_by_wheel(Hwnd hwnd, unsigned msg, Wparam w);

// The top line nearest `top` that has `line` among the `room` lines in sight.
int top_showing(int line, int top, int room);

// WM_MOUSEWHEEL (the turn in wparam's high word, WHEEL_DELTA a notch): the window scrolls
// itself three lines a notch, by the WM_VSCROLL line requests its own code answers.
void scroll_by_wheel(Hwnd hwnd, Wparam w);

}  // namespace ui

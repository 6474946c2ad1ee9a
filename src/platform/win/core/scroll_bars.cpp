/*
 * Keeps each window's horizontal and vertical scroll information in its window record and lays a
 * bar out into arrows, track and thumb, the one layout that drawing, hit tests and thumb drags
 * read. Views fit their scrolling through fit_line_scrolling or fit_view_scrolling, which show or
 * hide bars, keep top and left within reach and pass range, page and position on through
 * set_scroll_info. Scroll requests only turn into new top or left values, which the next fit keeps
 * within reach. Wheel turns become line requests sent back to the window itself, so its own
 * WM_VSCROLL or WM_HSCROLL handling moves it.
 */
#include "platform/win/core/scroll_bars.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/win/core/window_records.h"
#include "platform/win/win_styles.h"

namespace ui {

int set_scroll_info(Hwnd hwnd, int bar, const SCROLLINFO& info) {
    auto rec = detail::find_window(hwnd);
    // Only SB_HORZ and SB_VERT are kept here; an SB_CTL bar, or an unknown window, answers 0.
    if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    SCROLLINFO& kept = rec->scroll_bars[bar];
    if (info.fMask & SIF_RANGE) {
        kept.nMin = info.nMin;
        // A range given backwards collapses to nMin..nMin.
        kept.nMax = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) kept.nPage = info.nPage;
    if (info.fMask & SIF_POS) kept.nPos = info.nPos;
    // The last position is the range's end less the page: range 0..99 with page 10 gives 90; page
    // 0 or 1 gives nMax.
    const int last = kept.nMax - std::max(0, static_cast<int>(kept.nPage) - 1);
    // Clamped even when the mask names no position, so a new range or page pulls an old position
    // back; the max keeps the bounds in order when the page exceeds the range.
    kept.nPos = std::clamp(kept.nPos, kept.nMin, std::max(kept.nMin, last));
    invalidate_window(hwnd);
    return kept.nPos;
}

SCROLLINFO scroll_info(Hwnd hwnd, int bar) {
    auto rec = detail::find_window(hwnd);
    if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return {};
    SCROLLINFO out = rec->scroll_bars[bar];
    // The mask always names all three parts, whatever was set.
    out.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    return out;
}

bool show_scroll_bar(Hwnd hwnd, int bar, bool show) {
    // Any bar but SB_VERT names WS_HSCROLL.
    const uint32_t flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL, style = window_style(hwnd);
    const uint32_t wanted = show ? style | flag : style & ~flag;
    // No change answers false, which ends fit_view_scrolling's passes.
    if (wanted == style) return false;
    set_window_style(hwnd, wanted);
    return true;
}

thumb_span scroll_thumb(const SCROLLINFO& info, int length, int arrow) {
    const int range = info.nMax - info.nMin + 1, page = static_cast<int>(info.nPage);
    if (range <= 1 || page >= range || length <= 0) return {};
    // Range 0..99, page 20, length 200, arrow 16: size is max(8, 40) = 40.
    const int size = page <= 0 ? arrow : std::max(arrow / 2, length * page / range);
    if (size > length) return {};
    const int travel = range - std::max(1, page);
    // Continuing: travel 80, so position 40 puts the thumb at (200 - 40) * 40 / 80 = 80 pixels.
    return {(length - size) * (info.nPos - info.nMin) / std::max(1, travel), size};
}

scroll_bar_parts lay_out_scroll_bar(const Rect& whole, bool vertical, const SCROLLINFO& info) {
    scroll_bar_parts parts;
    parts.whole = whole;
    parts.vertical = vertical;
    const int across = vertical ? whole.width() : whole.height(), along = vertical ? whole.height() : whole.width();
    // Arrows too long for a short bar share it half and half.
    const int arrow = std::min(across, along / 2);
    if (vertical) {
        parts.first_arrow = {whole.left, whole.top, whole.right, whole.top + arrow};
        parts.last_arrow = {whole.left, whole.bottom - arrow, whole.right, whole.bottom};
    } else {
        parts.first_arrow = {whole.left, whole.top, whole.left + arrow, whole.bottom};
        parts.last_arrow = {whole.right - arrow, whole.top, whole.right, whole.bottom};
    }
    // The track is what the arrows leave; when they take half each it is 0 and there is no thumb.
    const thumb_span thumb = scroll_thumb(info, along - 2 * arrow, arrow);
    if (thumb.size > 0) {
        // The thumb's offset counts from the end of the first arrow.
        const int start = arrow + thumb.offset;
        parts.thumb = vertical ? Rect{whole.left, whole.top + start, whole.right, whole.top + start + thumb.size}
                               : Rect{whole.left + start, whole.top, whole.left + start + thumb.size, whole.bottom};
    }
    return parts;
}

scroll_part scroll_part_at(const scroll_bar_parts& parts, Point p) {
    if (!parts.whole.contains(p.x, p.y)) return scroll_part::none;
    if (parts.first_arrow.contains(p.x, p.y)) return scroll_part::line_back;
    if (parts.last_arrow.contains(p.x, p.y)) return scroll_part::line_forward;
    // With no thumb, the track between the arrows answers none, so only the arrows take presses.
    if (parts.thumb.empty()) return scroll_part::none;
    if (parts.thumb.contains(p.x, p.y)) return scroll_part::thumb;
    const bool before = parts.vertical ? p.y < parts.thumb.top : p.x < parts.thumb.left;
    return before ? scroll_part::page_back : scroll_part::page_forward;
}

int thumb_drag_position(const scroll_bar_parts& parts, const SCROLLINFO& info, int thumb_start) {
    const bool v = parts.vertical;
    // Track and room are measured from the same layout the thumb was drawn with.
    const int track = v ? parts.last_arrow.top - parts.first_arrow.bottom : parts.last_arrow.left - parts.first_arrow.right;
    const int room = track - (v ? parts.thumb.height() : parts.thumb.width());
    const int travel = info.nMax - info.nMin + 1 - std::max(1, static_cast<int>(info.nPage));
    if (room <= 0 || travel <= 0) return info.nPos;
    // To the nearest position, so the thumb follows the mouse both ways alike.
    const long long at = std::clamp(thumb_start, 0, room);
    // With room 160 and travel 80, a thumb 3 pixels along gives (240 + 80) / 160 = 2, where
    // truncation would give 1; long long keeps the product from overflowing.
    return info.nMin + static_cast<int>((at * travel + room / 2) / room);
}

int fit_line_scrolling(Hwnd hwnd, int lines, int room, int top, bool bar_follows_need) {
    // At least one line of room, so the page is never 0.
    room = std::max(1, room);
    if (bar_follows_need) show_scroll_bar(hwnd, SB_VERT, lines > room);
    // 50 lines with room 20 keep top within 0..30.
    top = std::clamp(top, 0, std::max(0, lines - room));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range counts lines from 0; no lines give 0..0.
    info.nMax = std::max(0, lines - 1);
    info.nPage = static_cast<unsigned>(room);
    info.nPos = top;
    set_scroll_info(hwnd, SB_VERT, info);
    return top;
}

namespace {

// The position a request asks for, a line and a page being `line` and `page` positions.
int requested_position(Wparam w, int position, int line, int page, int end) {
    // The result is not kept within reach: it may be negative or past the end until the next fit
    // clamps it.
    switch (low_word(w)) {
    case SB_LINEUP: return position - line;
    case SB_LINEDOWN: return position + line;
    case SB_PAGEUP: return position - std::max(1, page);
    case SB_PAGEDOWN: return position + std::max(1, page);
    case SB_THUMBPOSITION:
    // The thumb position is the 16-bit high word, unsigned.
    case SB_THUMBTRACK: return static_cast<int>(high_word(w));
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
    default: return position;
    }
}

}  // namespace

// A line is one position and a page is the view's room.
int scroll_request_top(Wparam w, int top, int room, int lines) { return requested_position(w, top, 1, room, lines); }

int sideways_request_left(Wparam w, int left, int step, int page, int width) {
    return requested_position(w, left, std::max(1, step), page, width);
}

void fit_view_scrolling(Hwnd hwnd, bool bars_follow_need, const std::function<view_extent()>& measure, int& top,
                        int& left) {
    if (bars_follow_need) {
        // Both bars start hidden so the first measure sees the whole client area.
        show_scroll_bar(hwnd, SB_VERT, false);
        show_scroll_bar(hwnd, SB_HORZ, false);
    }
    view_extent e = measure();
    // Each pass adds a bar or ends, so two passes add both at most.
    for (int pass = 0; pass < 2 && bars_follow_need; ++pass) {
        bool added = show_scroll_bar(hwnd, SB_VERT, e.lines > std::max(1, e.room));
        added |= show_scroll_bar(hwnd, SB_HORZ, e.width > client_rect(hwnd).width());
        if (!added) break;
        // Measured again because the bar just shown shrank the client area.
        e = measure();
    }
    // The bars are already settled, so this fit leaves them as they are.
    top = fit_line_scrolling(hwnd, e.lines, e.room, top, false);
    const int page = client_rect(hwnd).width();
    left = std::clamp(left, 0, std::max(0, e.width - page));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The sideways range counts pixel columns, the page being the client width.
    info.nMax = std::max(0, e.width - 1);
    info.nPage = static_cast<unsigned>(std::max(0, page));
    info.nPos = left;
    set_scroll_info(hwnd, SB_HORZ, info);
}

int top_showing(int line, int top, int room) {
    if (line < top) return line;
    return line >= top + room ? line - room + 1 : top;
}

namespace {

// Three line requests a notch of `delta`, backwards for a negative turn.
void scroll_lines_by_wheel(Hwnd hwnd, unsigned msg, int delta) {
    constexpr int lines_a_notch = 3;
    // One notch of WHEEL_DELTA gives 3 lines; integer division lets a turn under a third of a
    // notch scroll nothing.
    const int lines = delta * lines_a_notch / WHEEL_DELTA;
    // Stops once a request has ended the window.
    for (int n = 0; n < std::abs(lines) && is_window(hwnd); ++n)
        send_message(hwnd, msg, make_wparam(lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0));
}

}  // namespace

void scroll_by_wheel(Hwnd hwnd, Wparam w) {
    // Negated so that a positive turn, away from the person, sends SB_LINEUP.
    scroll_lines_by_wheel(hwnd, WM_VSCROLL, -static_cast<int16_t>(high_word(w)));
}

bool take_view_scroll_message(Hwnd hwnd, unsigned msg, Wparam w, const std::function<view_extent()>& measure,
                              const std::function<int()>& step, int& top, int& left) {
    switch (msg) {
    case WM_VSCROLL: {
        const view_extent e = measure();
        // The room is the page and the line count the end for SB_BOTTOM.
        top = scroll_request_top(w, top, e.room, e.lines);
        return true;
    }
    case WM_HSCROLL: left = sideways_request_left(w, left, step(), client_rect(hwnd).width(), measure().width); return true;
    case WM_MOUSEWHEEL:
    // The wheel's line requests come back to this window as WM_VSCROLL or WM_HSCROLL.
    case WM_MOUSEHWHEEL: scroll_view_by_wheel(hwnd, msg, w); return true;
    default: return false;
    }
}

void scroll_view_by_wheel(Hwnd hwnd, unsigned msg, Wparam w) {
    const int turn = static_cast<int16_t>(high_word(w));
    if (msg == WM_MOUSEHWHEEL) scroll_lines_by_wheel(hwnd, WM_HSCROLL, turn);
    else if (low_word(w) & MK_SHIFT) scroll_lines_by_wheel(hwnd, WM_HSCROLL, -turn);
    else scroll_by_wheel(hwnd, w);
}

}  // namespace ui

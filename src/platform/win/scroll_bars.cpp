/*
 * Keeps each window's frame scroll bar information in its window record and derives from it what
 * the frame and line-scrolled views need. set_scroll_info is the only writer here: it merges the
 * masked fields and re-clamps the position, and fit_line_scrolling goes through it after
 * optionally toggling WS_VSCROLL. A caller turns a WM_VSCROLL code into a raw top line with
 * scroll_request_top and then clamps it with fit_line_scrolling.
 */
#include "platform/win/scroll_bars.h"

#include <algorithm>

#include "platform/win/window_records.h"
#include "platform/win/win_styles.h"

namespace ui {

int set_scroll_info(Hwnd hwnd, int bar, const SCROLLINFO& info) {
    auto rec = detail::find_window(hwnd);
    // Unknown windows and bar numbers other than SB_HORZ and SB_VERT answer 0 and store nothing;
    // the bar number indexes scroll_bars directly.
    if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    SCROLLINFO& kept = rec->scroll_bars[bar];
    if (info.fMask & SIF_RANGE) {
        kept.nMin = info.nMin;
        // A maximum below the minimum is raised to it, so the stored range never runs backwards.
        kept.nMax = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) kept.nPage = info.nPage;
    if (info.fMask & SIF_POS) kept.nPos = info.nPos;
    // The highest position that still shows a full page: range 0..99 with page 10 gives 99 - 9 =
    // 90; a page of 0 or 1 leaves it at nMax.
    const int last = kept.nMax - std::max(0, static_cast<int>(kept.nPage) - 1);
    // Re-clamped even when only the range or page changed, so shrinking either pulls the position
    // back in; when `last` falls below nMin the position pins to nMin.
    kept.nPos = std::clamp(kept.nPos, kept.nMin, std::max(kept.nMin, last));
    return kept.nPos;
}

SCROLLINFO scroll_info(Hwnd hwnd, int bar) {
    auto rec = detail::find_window(hwnd);
    if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return {};
    SCROLLINFO out = rec->scroll_bars[bar];
    // The mask always reports all three parts filled, whatever the caller asked for.
    out.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    return out;
}

bool show_scroll_bar(Hwnd hwnd, int bar, bool show) {
    const uint32_t flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL, style = window_style(hwnd);
    const uint32_t wanted = show ? style | flag : style & ~flag;
    // No style write when the flag is already as wanted; any bar other than SB_VERT counts as
    // horizontal.
    if (wanted == style) return false;
    set_window_style(hwnd, wanted);
    return true;
}

thumb_span scroll_thumb(const SCROLLINFO& info, int length, int smallest) {
    const int range = info.nMax - info.nMin + 1, page = static_cast<int>(info.nPage);
    if (page <= 0 || page >= range || length <= 0) return {};
    const int size = std::min(length, std::max(smallest, length * page / range));
    const int travel = range - page;
    // Example: length 200, range 0..99, page 10 gives size 20 and travel 90; position 45 puts the
    // thumb at 180 * 45 / 90 = 90.
    return {(length - size) * (info.nPos - info.nMin) / std::max(1, travel), size};
}


int fit_line_scrolling(Hwnd hwnd, int lines, int room, int top, bool bar_follows_need) {
    room = std::max(1, room);
    if (bar_follows_need) show_scroll_bar(hwnd, SB_VERT, lines > room);
    // Example: 50 lines with room 10 keep top within 0..40; fewer lines than room force top to 0.
    top = std::clamp(top, 0, std::max(0, lines - room));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, lines - 1);
    info.nPage = static_cast<unsigned>(room);
    info.nPos = top;
    set_scroll_info(hwnd, SB_VERT, info);
    return top;
}

int scroll_request_top(Wparam w, int top, int room, int lines) {
    switch (low_word(w)) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - std::max(1, room);
    case SB_PAGEDOWN: return top + std::max(1, room);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(high_word(w));
    case SB_TOP: return 0;
    // Past the last reachable top on purpose; fit_line_scrolling brings it back to lines - room.
    case SB_BOTTOM: return lines;
    default: return top;
    }
}

}  // namespace ui

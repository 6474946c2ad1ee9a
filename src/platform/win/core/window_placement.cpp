/*
 * Places top-level windows on show commands and centres a rectangle inside the primary screen. The
 * restore rectangle is saved only when a window first leaves the normal state, so going from
 * minimized to maximized keeps the one from before the minimize. A minimize only sets the style
 * bit; the rectangle stays as it was.
 */
#include "platform/win/core/window_placement.h"

#include <algorithm>

#include "platform/win/core/metrics.h"
#include "platform/win/core/window_records.h"
#include "platform/win/win_styles.h"

namespace ui {

bool is_zoomed(Hwnd hwnd) { return (window_style(hwnd) & WS_MAXIMIZE) != 0; }

bool is_iconic(Hwnd hwnd) { return (window_style(hwnd) & WS_MINIMIZE) != 0; }

Rect centred_on_screen(const Rect& box, const Rect& around) {
    const Rect bounds = screen().primary;
    int x = around.left + (around.width() - box.width()) / 2, y = around.top + (around.height() - box.height()) / 2;
    // The right edge is clamped first, then the left: a 300-wide box on a screen 0 to 1024 is held
    // between 0 and 724, and a box wider than the screen ends at bounds.left.
    x = std::max(bounds.left, std::min(x, bounds.right - box.width()));
    y = std::max(bounds.top, std::min(y, bounds.bottom - box.height()));
    return {x, y, x + box.width(), y + box.height()};
}

namespace detail {

void apply_show_placement(Hwnd hwnd, int command) {
    auto rec = find_window(hwnd);
    if (!rec || rec->parent) return;
    const uint32_t placed = WS_MAXIMIZE | WS_MINIMIZE;
    switch (command) {
    case SW_SHOWMAXIMIZED:
        if (!(rec->style & placed)) rec->restored = rec->rect;
        rec->style = (rec->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        move_window(hwnd, screen().primary);
        return;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (!(rec->style & placed)) rec->restored = rec->rect;
        rec->style = (rec->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        return;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (!(rec->style & placed)) return;
        rec->style &= ~placed;
        move_window(hwnd, rec->restored);
        return;
    default: return;
    }
}

}  // namespace detail
}  // namespace ui

// Window and client rectangles under the fixed frame model, moving and sizing.
#include <algorithm>

#include "platform/win/core/metrics.h"
#include "platform/win/core/window_records.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

std::shared_ptr<detail::window_rec> find(Hwnd hwnd) { return detail::find_window(hwnd); }

// A handle that names no window gives (0,0). Otherwise the window rectangle in screen terms, moved
// in by the left and top insets of its frame and caption.
Point client_origin(Hwnd hwnd) {
    auto rec = find(hwnd);
    if (!rec) return {};
    Rect r = window_rect(hwnd);
    Rect in = non_client_insets(frame_style(hwnd), rec->exstyle);
    return {r.left + in.left, r.top + in.top};
}

}  // namespace

Rect non_client_insets(uint32_t style, uint32_t exstyle) {
    int frame = 0;
    // The first matching kind sets the frame width: a sizing frame, then a dialog frame
    // (DS_MODALFRAME counts only on a top-level window), then a thin border. The edge extended
    // styles add to whichever was chosen.
    if (style & WS_THICKFRAME) frame = get_system_metrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exstyle & WS_EX_DLGMODALFRAME) || (!(style & WS_CHILD) && (style & DS_MODALFRAME)))
        frame = get_system_metrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER) frame = get_system_metrics(SM_CXBORDER);
    if (exstyle & WS_EX_CLIENTEDGE) frame += 2;
    if (exstyle & WS_EX_STATICEDGE) frame += 1;
    Rect in{frame, frame, frame, frame};
    // The caption is counted only when both bits of WS_CAPTION are set, not for a bare border or
    // dialog frame.
    if ((style & WS_CAPTION) == WS_CAPTION) in.top += get_system_metrics(SM_CYCAPTION);
    // Scroll bars take room from the right and bottom only, after the frame.
    if (style & WS_VSCROLL) in.right += get_system_metrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) in.bottom += get_system_metrics(SM_CYHSCROLL);
    return in;
}

uint32_t frame_style(Hwnd hwnd) {
    auto rec = find(hwnd);
    if (!rec) return 0;
    // A combo box's scroll bits take no room from its client area.
    return rec->class_key == "COMBOBOX" ? rec->style & ~(WS_VSCROLL | WS_HSCROLL) : rec->style;
}

Rect window_rect_for_client(const Rect& client, uint32_t style, uint32_t exstyle) {
    Rect in = non_client_insets(style, exstyle);
    return {client.left - in.left, client.top - in.top, client.right + in.right, client.bottom + in.bottom};
}

Rect window_rect(Hwnd hwnd) {
    auto rec = find(hwnd);
    if (!rec) return {};
    // A top-level rectangle is stored in screen terms. A child's is relative to its parent's
    // client area, so client_origin climbs the parent chain to reach screen terms.
    if (!rec->parent) return rec->rect;
    Point o = client_origin(rec->parent);
    return {rec->rect.left + o.x, rec->rect.top + o.y, rec->rect.right + o.x, rec->rect.bottom + o.y};
}

Rect client_rect(Hwnd hwnd) {
    auto rec = find(hwnd);
    if (!rec) return {};
    Rect in = non_client_insets(frame_style(hwnd), rec->exstyle);
    // Clamped at zero, so a window smaller than its frame gets an empty client area, never a
    // negative one.
    return {0, 0, std::max(0, rec->rect.width() - in.left - in.right),
            std::max(0, rec->rect.height() - in.top - in.bottom)};
}

Point client_to_screen(Hwnd hwnd, Point p) {
    Point o = client_origin(hwnd);
    return {p.x + o.x, p.y + o.y};
}

Point screen_to_client(Hwnd hwnd, Point p) {
    Point o = client_origin(hwnd);
    return {p.x - o.x, p.y - o.y};
}

Rect client_rect_in_screen(Hwnd hwnd) {
    Rect c = client_rect(hwnd);
    Point o = client_origin(hwnd);
    return {o.x, o.y, o.x + c.right, o.y + c.bottom};
}

// The third argument is ignored. The messages go only for what changed, and the new rectangle is
// stored before they go, so handlers already see it.
void move_window(Hwnd hwnd, const Rect& rect, bool) {
    auto rec = find(hwnd);
    if (!rec) return;
    Rect old = rec->rect;
    rec->rect = rect;
    // WM_MOVE carries the stored left and top, which for a child are relative to its parent's
    // client area. WM_SIZE below carries the new client width and height.
    if (old.left != rect.left || old.top != rect.top) send_message(hwnd, WM_MOVE, 0, make_lparam(rect.left, rect.top));
    if (old.width() != rect.width() || old.height() != rect.height()) {
        Rect c = client_rect(hwnd);
        send_message(hwnd, WM_SIZE, 0, make_lparam(c.right, c.bottom));
    }
}

void set_window_pos(Hwnd hwnd, Hwnd insert_after, int x, int y, int cx, int cy, unsigned flags) {
    auto rec = find(hwnd);
    if (!rec) return;
    Rect r = rec->rect;
    // Moving keeps the old size until the size step replaces it. With SWP_NOMOVE the old position
    // stays.
    if (!(flags & SWP_NOMOVE)) r = {x, y, x + r.width(), y + r.height()};
    if (!(flags & SWP_NOSIZE)) r.right = r.left + cx, r.bottom = r.top + cy;
    // Only top-level windows change topmost state, and other insert_after values leave the order
    // as it is.
    if (!(flags & SWP_NOZORDER) && !rec->parent) {
        if (insert_after == HWND_TOPMOST) rec->topmost = true, rec->exstyle |= WS_EX_TOPMOST;
        if (insert_after == HWND_NOTOPMOST) rec->topmost = false, rec->exstyle &= ~WS_EX_TOPMOST;
    }
    move_window(hwnd, r);
    // Showing or hiding comes after the move, so WM_MOVE and WM_SIZE go before WM_SHOWWINDOW.
    if (flags & SWP_SHOWWINDOW) show_window(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) show_window(hwnd, SW_HIDE);
}

}  // namespace ui

/*
 * Tests a screen point against a window's parts in a fixed order: outside, client, the vertical
 * then the horizontal scroll bar, the sizing edges of thick frames, the close box, the caption,
 * and otherwise the border. Every test after the client check uses window-relative coordinates.
 */
#include "platform/win/core/hit_test.h"

#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/scroll_bars.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// On a sizing edge, the stretch next to a corner sizes both ways, as the platform's own
// frames do.
int sizing_code(const Rect& outer, Point p) {
    // The edge band is the frame width (4) and the corner reach is the caption height (19). In a
    // 200-wide window, a point at x 2, y 10 is therefore HTTOPLEFT.
    const int band = get_system_metrics(SM_CXFRAME), corner = get_system_metrics(SM_CYCAPTION);
    const bool left = p.x < band, right = p.x >= outer.width() - band;
    const bool top = p.y < band, bottom = p.y >= outer.height() - band;
    if (!left && !right && !top && !bottom) return HTNOWHERE;
    const bool near_left = p.x < corner, near_right = p.x >= outer.width() - corner;
    const bool near_top = p.y < corner, near_bottom = p.y >= outer.height() - corner;
    if ((top && near_left) || (left && near_top)) return HTTOPLEFT;
    if ((top && near_right) || (right && near_top)) return HTTOPRIGHT;
    if ((bottom && near_left) || (left && near_bottom)) return HTBOTTOMLEFT;
    if ((bottom && near_right) || (right && near_bottom)) return HTBOTTOMRIGHT;
    // Away from the corners, the side is chosen in the order left, right, top, bottom.
    return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
}

}  // namespace

int default_hit_test(Hwnd hwnd, Point screen) {
    const Rect outer = window_rect(hwnd);
    if (!outer.contains(screen.x, screen.y)) return HTNOWHERE;
    if (client_rect_in_screen(hwnd).contains(screen.x, screen.y)) return HTCLIENT;
    const Point p{screen.x - outer.left, screen.y - outer.top};
    if (scroll_bar_rect(hwnd, SB_VERT).contains(p.x, p.y)) return HTVSCROLL;
    if (scroll_bar_rect(hwnd, SB_HORZ).contains(p.x, p.y)) return HTHSCROLL;
    if (window_style(hwnd) & WS_THICKFRAME)
        if (const int code = sizing_code(outer, p); code != HTNOWHERE) return code;
    if (close_box(hwnd).contains(p.x, p.y)) return HTCLOSE;
    if (caption_bar(hwnd).contains(p.x, p.y)) return HTCAPTION;
    return HTBORDER;
}

}  // namespace ui

/*
 * Gives the standard controls their shared fallback procedure and press handling, finds a
 * control's group among its siblings, and gathers every family's classes into the one list the
 * class table is filled from.
 */
#include "platform/win/core/standard_classes.h"

#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"

namespace ui {

Lresult standard_control_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    // A control's WM_PAINT covers its whole client area.
    if (msg == WM_ERASEBKGND) return 1;
    return generic_window_proc(hwnd, msg, w, l);
}

Point mouse_press(Hwnd hwnd, Lparam l) {
    const Point pt = lparam_point(l);
    // The cursor moves to the press so handlers that read its position see this message's point.
    set_cursor_pos(client_to_screen(hwnd, pt));
    if (is_effectively_enabled(hwnd)) set_focus(hwnd);
    return pt;
}

std::vector<Hwnd> dialog_group_of(Hwnd parent, Hwnd ctl) {
    std::vector<Hwnd> siblings = children_of(parent), group;
    for (Hwnd h : siblings) {
        // A WS_GROUP control begins a new group; the first child begins one even without the
        // style.
        if ((window_style(h) & WS_GROUP) && !group.empty()) {
            bool found = false;
            for (Hwnd g : group) found = found || g == ctl;
            // The group gathered so far is answered when it holds `ctl`, else it is dropped.
            if (found) return group;
            group.clear();
        }
        group.push_back(h);
    }
    // The last group runs to the end of the children; `ctl` in none of them answers an empty list.
    for (Hwnd g : group)
        if (g == ctl) return group;
    return {};
}

namespace detail {
std::vector<window_class> standard_window_classes() {
    std::vector<window_class> all;
    for (auto family : {button_classes, edit_classes, list_classes, view_classes, bar_classes, common_control_classes,
                        dialog_classes, menu_classes})
        for (window_class& c : family()) all.push_back(std::move(c));
    return all;
}
}  // namespace detail

}  // namespace ui

/*
 * The parts the standard controls share: the fallback handling for messages a class leaves alone,
 * press handling that moves the cursor and the focus, the grouping of dialog siblings between
 * WS_GROUP marks, and the table that registers each class name with its procedure and class style.
 * Control procedures reach standard_control_proc directly or through painted_control_proc, and it
 * passes everything but background erasing on to generic_window_proc.
 */
#include "platform/win/standard_classes.h"

#include "platform/win/combo_list_window.h"
#include "platform/win/date_time_picker.h"
#include "platform/win/html_view.h"
#include "platform/win/list_view.h"
#include "platform/win/menu_popup.h"
#include "platform/win/metrics.h"
#include "platform/win/tooltip.h"
#include "platform/win/tree_view.h"
#include "platform/win/win_styles.h"

namespace ui {

Lresult standard_control_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    // A control's WM_PAINT covers its whole client area.
    if (msg == WM_ERASEBKGND) return 1;
    return generic_window_proc(hwnd, msg, w, l);
}

Point mouse_press(Hwnd hwnd, Lparam l) {
    const Point pt = lparam_point(l);
    // The cursor is moved to the press point in screen coordinates, so later code that asks where
    // the cursor is sees the press.
    set_cursor_pos(client_to_screen(hwnd, pt));
    // A control that is disabled itself or through a disabled ancestor gets no focus.
    if (is_effectively_enabled(hwnd)) set_focus(hwnd);
    return pt;
}

std::vector<Hwnd> dialog_group_of(Hwnd parent, Hwnd ctl) {
    std::vector<Hwnd> siblings = children_of(parent), group;
    for (Hwnd h : siblings) {
        // A WS_GROUP sibling ends the group gathered so far; that group is answered if it holds
        // ctl, else dropped. The first sibling opens a group whether marked or not.
        if ((window_style(h) & WS_GROUP) && !group.empty()) {
            bool found = false;
            for (Hwnd g : group) found = found || g == ctl;
            if (found) return group;
            group.clear();
        }
        group.push_back(h);
    }
    // The last group runs to the end of the children; a ctl found in no group gives an empty list.
    for (Hwnd g : group)
        if (g == ctl) return group;
    return {};
}

namespace detail {
// The classes that take double clicks as the platform's own do; the others see a quick
// second click as another press.
std::vector<window_class> standard_window_classes() {
    // RICHEDIT_CLASS is served by edit_proc, the same procedure as EDIT.
    return {{"BUTTON", button_proc},
            {"STATIC", static_proc},
            {"EDIT", edit_proc, CS_DBLCLKS},
            {"LISTBOX", listbox_proc, CS_DBLCLKS},
            {"COMBOBOX", combobox_proc, CS_DBLCLKS},
            {"SCROLLBAR", scrollbar_proc},
            {COMBOLBOX_CLASS, combo_list_proc},
            {MENU_CLASS, menu_popup_proc},
            {PROGRESS_CLASS, progress_proc},
            {UPDOWN_CLASS, updown_proc},
            {TRACKBAR_CLASS, trackbar_proc},
            {TAB_CLASS, tab_proc},
            {DIALOG_CLASS, dialog_class_proc, CS_DBLCLKS},
            {LISTVIEW_CLASS, list_view_proc, CS_DBLCLKS},
            {TREEVIEW_CLASS, tree_view_proc, CS_DBLCLKS},
            {DATETIMEPICK_CLASS, date_time_proc},
            {RICHEDIT_CLASS, edit_proc, CS_DBLCLKS},
            {HTMLVIEW_CLASS, html_view_proc},
            {TOOLTIPS_CLASS, tooltip_proc}};
}
}  // namespace detail

}  // namespace ui

/*
 * Opens a drop-down combo box's entries as a popup menu under it when a click reaches it, and
 * picks the one chosen. pick_by_click accepts only a live, enabled COMBOBOX of a drop-down kind;
 * drop_down copies each entry's text into a menu, tracks it at the box's lower-left corner, and
 * passes the choice to user_pick_entry.
 */
#include "platform/screen/screen_lists.h"

#include <string>

#include "platform/win/controls.h"
#include "platform/win/menus.h"
#include "platform/win/win_styles.h"
#include "platform/win/window_system.h"

namespace ui::screen_detail {
namespace {

// The entries as a popup menu (entry index + 1 as its id) along the box's lower edge.
void drop_down(Hwnd combo) {
    const Hmenu menu = create_popup_menu();
    const int count = static_cast<int>(send_message(combo, CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        std::string entry;
        send_message(combo, CB_GETLBTEXT, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&entry));
        append_menu(menu, MF_STRING, static_cast<uintptr_t>(i + 1), entry);
    }
    const Rect box = window_rect(combo);
    // An empty box tracks no menu. Ids start at 1 so that 0 means nothing was chosen: id 3 picks
    // entry 2.
    const int chosen = count ? track_popup_menu(menu, TPM_RETURNCMD, box.left, box.bottom, combo) : 0;
    destroy_menu(menu);
    // The box may have been destroyed while the menu was tracked, so it is checked again before
    // the pick.
    if (chosen > 0 && is_window(combo)) user_pick_entry(combo, chosen - 1);
}

}  // namespace

void pick_by_click(Hwnd control) {
    if (!is_window(control) || !is_effectively_enabled(control)) return;
    const uint32_t kind = window_style(control) & CBS_TYPEMASK;
    if (class_name(control) == "COMBOBOX" && (kind == CBS_DROPDOWN || kind == CBS_DROPDOWNLIST)) drop_down(control);
}

}  // namespace ui::screen_detail

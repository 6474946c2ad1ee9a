/*
 * Routes a user's typing and picking to the handler for the control's window class, and finds an
 * entry by its text in list boxes, combo boxes and tab controls. Controls of any other class are
 * refused: not_typable, false or -1.
 */
#include "platform/win/dialogs/user_actions.h"

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/edit/edit_control.h"
#include "platform/win/controls/lists/lists.h"
#include "platform/win/core/control_list_model.h"

namespace ui {

typing user_type_text(Hwnd hwnd, const std::string& text) {
    std::string cls = class_name(hwnd);
    if (cls == "EDIT" || cls == "RICHEDIT20A") return edit_user_type(hwnd, text);
    if (cls == "COMBOBOX") return combo_user_type(hwnd, text);
    return typing::not_typable;
}

bool user_pick_entry(Hwnd hwnd, int index) {
    std::string cls = class_name(hwnd);
    if (cls == "LISTBOX") return list_user_pick(hwnd, index);
    if (cls == "COMBOBOX") return combo_user_pick(hwnd, index);
    if (cls == "SYSTABCONTROL32") return tab_user_pick(hwnd, index);
    return false;
}

int find_entry(Hwnd hwnd, const std::string& text) {
    const std::string cls = class_name(hwnd);
    const bool list = cls == "LISTBOX", tabs = cls == "SYSTABCONTROL32";
    if (!list && !tabs && cls != "COMBOBOX") return -1;
    // Each class has its own count message; the count bounds the text reads below.
    const int count = static_cast<int>(send_message(hwnd, tabs ? TCM_GETITEMCOUNT : list ? LB_GETCOUNT : CB_GETCOUNT));
    int loose = -1;
    for (int i = 0; i < count; ++i) {
        std::string entry;
        if (tabs) {
            TCITEM header;
            send_message(hwnd, TCM_GETITEMA, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&header));
            entry = header.text;
        } else {
            send_message(hwnd, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<Wparam>(i), reinterpret_cast<Lparam>(&entry));
        }
        if (entry == text) return i;
        // An exact match returns at once, otherwise the first case-insensitive match is kept. With
        // entries "Apple", "apple" and the text "apple", index 1 is found; with only "APPLE",
        // index 0 is found.
        if (loose < 0 && same_text_ignoring_case(entry, text)) loose = i;
    }
    return loose;
}

}  // namespace ui

// Popup menus behind handles and the record of every menu tracked (menus.h makes, tracks
// and reports them).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace ui {

struct menu_entry_record {
    unsigned id = 0;
    std::string text;
    unsigned flags = 0;
    Hbitmap unchecked = 0, checked = 0;
    std::vector<menu_entry_record> submenu;
};
struct tracked_menu_record {
    Hwnd owner = 0;
    Point at;
    unsigned flags = 0;
    std::vector<menu_entry_record> entries;
    int chosen = 0;
};

namespace detail {

struct menu_item {
    unsigned flags = 0;
    uintptr_t id = 0;  // or the sub-menu
    std::string text;
    Hbitmap unchecked = 0, checked = 0;
};

struct menu_state {
    std::map<Hmenu, std::vector<menu_item>> menus;
    std::vector<tracked_menu_record> tracked;
};

}  // namespace detail
}  // namespace ui

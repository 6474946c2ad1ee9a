// An open popup menu shown as windows of the layer: a popup (class "#32768") for the menu
// and one for each sub-menu open, placed where the menu opens, a sub-menu beside the row it
// opens from, each on the other side where the screen ends. Each level open stands on the
// layer's popup stack above the one it opens from; the deepest holds the mouse capture
// (every press reaches the menu, also outside our windows) and takes the keys, and a level
// that closes closes those above it. The row under the mouse is highlighted; a
// sub-menu opens when the mouse rests on its row (the platform's menu show delay, on the
// layer's clock) or at a click on it; the keys move, open, close and choose as inside the
// platform's menus. A click on an entry chooses it; a press elsewhere, the capture taken
// away (a press on a caption) or WM_CANCELMODE (another program took the keyboard)
// dismisses it, as the platform's menu loop does.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win/agent_step.h"
#include "platform/win/menus/menu_navigation.h"
#include "platform/win/menus/menus.h"
#include "platform/win/win_messages.h"

namespace ui {

constexpr const char* MENU_CLASS = "#32768";

class menu_popup {
public:
    explicit menu_popup(const tracked_menu_record& record);
    menu_popup(const menu_popup&) = delete;
    menu_popup& operator=(const menu_popup&) = delete;
    ~menu_popup();

    // The step for the menu's run once the person chose or dismissed (or the menu could
    // not be shown), given once.
    std::optional<agent_step> take_choice();

    // What the windows of the menu hear, in screen coordinates.
    void pointer_moved(Point screen);
    void pressed(Point screen);
    void key(int vk);
    void settle();
    void dismiss();
    // Whether `window` is one of the menu's levels.
    bool shows(Hwnd window) const;

private:
    struct shown_level {
        const std::vector<menu_entry_record>* entries;
        Hwnd window;
        Point at;
        int width, height;
        std::vector<menu_row> rows;
    };
    void show_levels();
    bool show_level(size_t index);
    void close_shown_after(size_t count);
    // The level and row at a point of the screen; the level is -1 off the menu.
    std::pair<int, int> row_at(Point screen) const;

    menu_navigation navigation_;
    Hwnd owner_;
    Point at_;
    std::vector<shown_level> shown_;
    bool failed_ = false;
    int rest_level_ = -1;  // the level whose highlighted row the mouse rests on
};

Lresult menu_popup_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

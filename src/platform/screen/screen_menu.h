// An open popup menu on the desktop: a window for the menu and one for each sub-menu open,
// placed where the menu opens. The row under the mouse is highlighted; a sub-menu opens
// when the mouse rests on its row or at a click on it; the keys move, open, close and
// choose as inside the platform's menus. A click on an entry chooses it; a press elsewhere
// (also outside our windows, as the menu holds the desktop's mouse capture), on a caption,
// Alt or F10 dismisses the menu, as the platform's menu loop does, and so does another
// program taking the keyboard. The keyboard goes back
// to the window that had it, also where the desktop would leave it with none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win/agent_step.h"
#include "platform/win/menu_navigation.h"
#include "platform/win/menus.h"

namespace ui::screen_detail {

class screen_menu {
public:
    explicit screen_menu(const tracked_menu_record& record);
    screen_menu(const screen_menu&) = delete;
    screen_menu& operator=(const screen_menu&) = delete;
    ~screen_menu();

    // Takes what the person did while the menu is open; answers false for what belongs to
    // the other windows (they are still drawn and moved).
    bool handle(const SDL_Event& event);
    // Milliseconds until the mouse has rested long enough on a row to open its sub-menu
    // (-1: no rest pending); `settle` opens it once that time has come.
    int ms_until_settled() const;
    void settle();
    // The step for the menu's run once the person chose or dismissed, given once.
    std::optional<agent_step> take_choice();
    // Closed from outside, choosing nothing: another program took the keyboard, which
    // stays there.
    void dismiss() {
        navigation_.dismiss();
        keyboard_before_ = 0;
    }
    // The display is gone, and the menu's windows with it: nothing is left to close.
    void forget() {
        shown_.clear();
        keyboard_before_ = 0;
    }

private:
    struct shown_level {
        const std::vector<menu_entry_record>* entries;
        SDL_Window* window;
        Point at;
        int width, height;
        std::vector<menu_row> rows;
        int drawn_highlight;
    };
    void show_levels();
    bool show_level(size_t index);
    void close_shown_after(size_t count);
    // The level and row at a point of the screen; the level is -1 off the menu.
    std::pair<int, int> row_at(Point screen) const;
    void pointer_moved(Point screen);
    void pressed(Point screen);

    menu_navigation navigation_;
    Point at_;
    std::vector<shown_level> shown_;
    bool failed_ = false;
    uint32_t keyboard_before_;  // the desktop window that had the keyboard, by SDL's id
    int rest_level_ = -1;       // the level whose highlighted row the mouse rests on
    uint64_t rest_until_ = 0;   // SDL's ticks when that rest opens the row's sub-menu
};

}  // namespace ui::screen_detail

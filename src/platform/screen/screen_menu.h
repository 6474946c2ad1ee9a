// An open popup menu on the desktop: a window for the menu and one for each sub-menu the
// person opened, placed where the menu opens. A click on an entry chooses it; a press
// elsewhere (also outside our windows, as the menu holds the desktop's mouse capture), on
// a caption, or Escape dismisses the menu, as the platform's menu loop does. The keyboard
// goes back to the window that had it, also where the desktop would leave it with none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win/agent_step.h"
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
    // The step for the menu's run once the person chose or dismissed, given once.
    std::optional<agent_step> take_choice() { return std::exchange(choice_, std::nullopt); }
    // The display is gone, and the menu's windows with it: nothing is left to close.
    void forget() {
        levels_.clear();
        keyboard_before_ = 0;
    }

private:
    struct level {
        const std::vector<menu_entry_record>* entries;
        std::vector<menu_row> rows;
        SDL_Window* window;
        Point at;
    };
    void open_level(const std::vector<menu_entry_record>& entries, Point at);
    void close_levels_after(size_t index);
    void click(uint32_t sdl_id, int x, int y);

    std::vector<level> levels_;
    std::optional<agent_step> choice_;
    uint32_t keyboard_before_;  // the desktop window that had the keyboard, by SDL's id
};

}  // namespace ui::screen_detail

#include "platform/screen/screen_menu.h"

#include <algorithm>
#include <string>

#include "platform/screen/desktop_windows.h"
#include "platform/screen/keyboard_owner.h"
#include "platform/win/metrics.h"

namespace ui::screen_detail {
namespace {

agent_step dismiss() { return agent_step{step_verb::press, {{"Escape", false}}, 0}; }

// A menu that would leave the screen opens on the other side of its point.
Point fitted(Point at, int width, int height) {
    const Rect area = screen().primary;
    if (at.x + width > area.right) at.x = std::max(area.left, at.x - width);
    if (at.y + height > area.bottom) at.y = std::max(area.top, area.bottom - height);
    return at;
}

}  // namespace

screen_menu::screen_menu(const tracked_menu_record& record)
    : keyboard_before_(SDL_GetKeyboardFocus() ? SDL_GetWindowID(SDL_GetKeyboardFocus()) : 0) {
    open_level(record.entries, record.at);
}

screen_menu::~screen_menu() {
    close_levels_after(0);
    SDL_Window* before = keyboard_before_ ? SDL_GetWindowFromID(keyboard_before_) : nullptr;
    if (before && SDL_GetKeyboardFocus() != before) SDL_SetWindowInputFocus(before);
}

void screen_menu::open_level(const std::vector<menu_entry_record>& entries, Point at) {
    const gfx::raster picture = render_menu(entries);
    at = fitted(at, picture.width, picture.height);
    SDL_Window* window = SDL_CreateWindow("", at.x, at.y, picture.width, picture.height,
                                          SDL_WINDOW_BORDERLESS | popup_window_flags(SDL_WINDOW_POPUP_MENU) |
                                              SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) {
        choice_ = dismiss();
        return;
    }
    show_picture(window, picture);
    // The keyboard stays with the window that had it, which also holds the desktop's
    // capture for the menu.
    keep_keyboard(keyboard_before_ ? SDL_GetWindowFromID(keyboard_before_) : nullptr, {window});
    levels_.push_back({&entries, menu_rows(entries), window, at});
}

void screen_menu::close_levels_after(size_t index) {
    while (levels_.size() > index) {
        SDL_DestroyWindow(levels_.back().window);
        levels_.pop_back();
    }
}

// The press is placed on the screen from the window SDL reports it in: while the menu
// holds the desktop's capture that may be any of ours, or none for a press elsewhere.
void screen_menu::click(uint32_t sdl_id, int x, int y) {
    Point at{x, y};
    SDL_Window* from = sdl_id ? SDL_GetWindowFromID(sdl_id) : nullptr;
    if (from) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(from, &left, &top);
        at = {left + x, top + y};
    }
    for (size_t i = 0; from && i < levels_.size(); ++i) {
        int width = 0, height = 0;
        SDL_GetWindowSize(levels_[i].window, &width, &height);
        const Point in{at.x - levels_[i].at.x, at.y - levels_[i].at.y};
        if (in.x < 0 || in.y < 0 || in.x >= width || in.y >= height) continue;
        const std::vector<menu_row>& rows = levels_[i].rows;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const menu_row& r) { return in.y >= r.top && in.y < r.bottom; });
        if (row == rows.end()) return;
        const menu_entry_record& entry = *row->entry;
        if (entry.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) return;
        if (entry.flags & MF_POPUP) {
            close_levels_after(i + 1);
            open_level(entry.submenu, {levels_[i].at.x + width, levels_[i].at.y + row->top});
            return;
        }
        choice_ = agent_step{step_verb::menu, {{std::to_string(entry.id), false}}, 0};
        return;
    }
    choice_ = dismiss();
}

bool screen_menu::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: click(event.button.windowID, event.button.x, event.button.y); return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) choice_ = dismiss();
        return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEWHEEL: return true;
    // A press on a caption goes to the desktop's move of the window, and dismisses the menu.
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_HIT_TEST) return false;
        choice_ = dismiss();
        return true;
    default: return false;
    }
}

}  // namespace ui::screen_detail

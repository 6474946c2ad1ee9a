#include "platform/screen/screen_menu.h"

#include <algorithm>
#include <string>

#include "platform/screen/desktop_windows.h"
#include "platform/screen/keyboard_owner.h"
#include "platform/screen/screen_input.h"
#include "platform/win/metrics.h"
#include "platform/win/win_messages.h"

namespace ui::screen_detail {
namespace {

// How long the mouse rests on a row before its sub-menu opens (and others close), the
// platform's menu show delay.
constexpr uint64_t menu_show_delay_ms = 400;

// A menu that would leave the screen opens on the other side of its point: a sub-menu left
// of the menu it opens from (`left_side` is where its right edge would be).
Point fitted(Point at, int width, int height, int left_side) {
    const Rect area = screen().primary;
    if (at.x + width > area.right) at.x = std::max(area.left, left_side - width);
    if (at.y + height > area.bottom) at.y = std::max(area.top, area.bottom - height);
    return at;
}

}  // namespace

screen_menu::screen_menu(const tracked_menu_record& record)
    : navigation_(record.entries), at_(record.at),
      keyboard_before_(SDL_GetKeyboardFocus() ? SDL_GetWindowID(SDL_GetKeyboardFocus()) : 0) {
    show_levels();
}

screen_menu::~screen_menu() {
    close_shown_after(0);
    SDL_Window* before = keyboard_before_ ? SDL_GetWindowFromID(keyboard_before_) : nullptr;
    if (before && SDL_GetKeyboardFocus() != before) SDL_SetWindowInputFocus(before);
}

// The windows follow the levels open: closed ones go, new ones open beside the row they
// open from, and a level whose highlight moved is drawn again.
void screen_menu::show_levels() {
    const std::vector<menu_level>& levels = navigation_.levels();
    size_t same = 0;
    while (same < shown_.size() && same < levels.size() && shown_[same].entries == levels[same].entries) ++same;
    close_shown_after(same);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!show_level(i)) {
            failed_ = true;
            return;
        }
}

bool screen_menu::show_level(size_t index) {
    const menu_level& level = navigation_.levels()[index];
    if (index < shown_.size()) {
        shown_level& shown = shown_[index];
        if (shown.drawn_highlight != level.highlight) {
            show_picture(shown.window, render_menu(*level.entries, level.highlight));
            shown.drawn_highlight = level.highlight;
        }
        return true;
    }
    const gfx::raster picture = render_menu(*level.entries, level.highlight);
    Point at = at_;
    int left_side = at_.x;
    if (index > 0) {
        const shown_level& from = shown_[index - 1];
        const auto row = static_cast<size_t>(level.opened_from);
        at = {from.at.x + from.width, from.at.y + (row < from.rows.size() ? from.rows[row].top - menu_margin : 0)};
        left_side = from.at.x;
    }
    at = fitted(at, picture.width, picture.height, left_side);
    SDL_Window* window = SDL_CreateWindow("", at.x, at.y, picture.width, picture.height,
                                          SDL_WINDOW_BORDERLESS | popup_window_flags(SDL_WINDOW_POPUP_MENU) |
                                              SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) return false;
    show_picture(window, picture);
    shown_.push_back({level.entries, window, at, picture.width, picture.height, menu_rows(*level.entries), level.highlight});
    // The keyboard stays with the window that had it, which also holds the desktop's
    // capture for the menu.
    std::vector<SDL_Window*> popups;
    for (const shown_level& s : shown_) popups.push_back(s.window);
    keep_keyboard(keyboard_before_ ? SDL_GetWindowFromID(keyboard_before_) : nullptr, popups);
    return true;
}

void screen_menu::close_shown_after(size_t count) {
    while (shown_.size() > count) {
        SDL_DestroyWindow(shown_.back().window);
        shown_.pop_back();
    }
}

// The deepest level first: sub-menus stand over the menus they open from.
std::pair<int, int> screen_menu::row_at(Point screen) const {
    for (size_t i = shown_.size(); i-- > 0;) {
        const shown_level& s = shown_[i];
        const Point in{screen.x - s.at.x, screen.y - s.at.y};
        if (in.x < 0 || in.y < 0 || in.x >= s.width || in.y >= s.height) continue;
        for (size_t r = 0; r < s.rows.size(); ++r)
            if (in.y >= s.rows[r].top && in.y < s.rows[r].bottom) return {static_cast<int>(i), static_cast<int>(r)};
        return {static_cast<int>(i), -1};
    }
    return {-1, -1};
}

void screen_menu::pointer_moved(Point screen) {
    const auto [level, row] = row_at(screen);
    if (level < 0) {
        navigation_.point_at(navigation_.levels().size() - 1, -1);
        rest_level_ = -1;
    } else {
        const int before = navigation_.levels()[static_cast<size_t>(level)].highlight;
        navigation_.point_at(static_cast<size_t>(level), row);
        // A rest starts on a row the mouse came to, or when it comes back to the level.
        if (row != before || rest_level_ != level) {
            rest_level_ = level;
            rest_until_ = SDL_GetTicks64() + menu_show_delay_ms;
        }
    }
    show_levels();
}

void screen_menu::pressed(Point screen) {
    const auto [level, row] = row_at(screen);
    if (level < 0) navigation_.dismiss();
    else navigation_.click(static_cast<size_t>(level), row);
    rest_level_ = -1;
    show_levels();
}

int screen_menu::ms_until_settled() const {
    if (rest_level_ < 0) return -1;
    const uint64_t now = SDL_GetTicks64();
    return rest_until_ > now ? static_cast<int>(rest_until_ - now) : 0;
}

void screen_menu::settle() {
    if (rest_level_ < 0 || SDL_GetTicks64() < rest_until_) return;
    navigation_.settle(static_cast<size_t>(rest_level_));
    rest_level_ = -1;
    show_levels();
}

std::optional<agent_step> screen_menu::take_choice() {
    if (failed_ || navigation_.outcome() == menu_outcome::dismissed) {
        failed_ = false;
        return agent_step{step_verb::press, {{"Cancel", false}}, 0};
    }
    if (navigation_.outcome() != menu_outcome::chosen) return std::nullopt;
    return agent_step{step_verb::menu, {{std::to_string(navigation_.chosen_id()), false}}, 0};
}

bool screen_menu::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        pressed(desktop_point(event.button.windowID, event.button.x, event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        pointer_moved(desktop_point(event.motion.windowID, event.motion.x, event.motion.y));
        return true;
    case SDL_KEYDOWN: {
        const SDL_Keycode sym = event.key.keysym.sym;
        const int vk = sym == SDLK_LALT || sym == SDLK_RALT ? VK_MENU : virtual_key(sym);
        if (vk) {
            navigation_.press(vk);
            rest_level_ = -1;
            show_levels();
        }
        return true;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEWHEEL: return true;
    // A press on a caption goes to the desktop's move of the window, and dismisses the menu.
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_HIT_TEST) return false;
        navigation_.dismiss();
        return true;
    default: return false;
    }
}

}  // namespace ui::screen_detail

#include "platform/win/menus/menu_popup.h"

#include <algorithm>
#include <string>

#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/core/timers.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// How long the mouse rests on a row before its sub-menu opens (and others close), the
// platform's menu show delay.
constexpr unsigned menu_show_delay_ms = 400;
constexpr unsigned rest_timer_id = 0xFFF4;

struct menu_window_model : detail::class_data {
    menu_popup* menu = nullptr;  // none once the menu is closing
    const std::vector<menu_entry_record>* entries = nullptr;
    int highlight = -1;
};

menu_window_model& model_of(Hwnd hwnd) { return control_model<menu_window_model>(hwnd); }

// A menu that would leave the screen opens on the other side of its point: a sub-menu left
// of the menu it opens from (`left_side` is where its right edge would be).
Point fitted(Point at, int width, int height, int left_side) {
    const Rect area = screen().primary;
    if (at.x + width > area.right) at.x = std::max(area.left, left_side - width);
    if (at.y + height > area.bottom) at.y = std::max(area.top, area.bottom - height);
    return at;
}

void paint(Hwnd, gfx::draw_context& dc, const menu_window_model& m) {
    if (m.entries) dc.bit_blt(0, 0, render_menu(*m.entries, m.highlight));
}

}  // namespace

menu_popup::menu_popup(const tracked_menu_record& record)
    : navigation_(record.entries), owner_(record.owner), at_(record.at) {
    show_levels();
}

menu_popup::~menu_popup() { close_shown_after(0); }

// The windows follow the levels open: closed ones go, new ones open beside the row they
// open from, and a level whose highlight moved is drawn again.
void menu_popup::show_levels() {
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

bool menu_popup::show_level(size_t index) {
    const menu_level& level = navigation_.levels()[index];
    if (index < shown_.size()) {
        menu_window_model& m = model_of(shown_[index].window);
        if (m.highlight != level.highlight) {
            m.highlight = level.highlight;
            invalidate_window(shown_[index].window);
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
    create_params p;
    p.class_name = MENU_CLASS;
    p.style = WS_POPUP;
    p.exstyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    p.parent = owner_ ? top_level_of(owner_) : 0;
    p.rect = {at.x, at.y, at.x + picture.width, at.y + picture.height};
    const Hwnd window = create_window(p);
    if (!window) return false;
    menu_window_model& m = model_of(window);
    m.menu = this;
    m.entries = level.entries;
    m.highlight = level.highlight;
    move_window(window, p.rect);
    show_window(window, SW_SHOWNA);
    shown_.push_back({level.entries, window, at, picture.width, picture.height, menu_rows(*level.entries)});
    open_popup(window, popup_kind::menu);
    return true;
}

void menu_popup::close_shown_after(size_t count) {
    if (shown_.size() <= count) return;
    // The menu's own closing dismisses nothing: its windows stop answering for it first.
    for (size_t i = count; i < shown_.size(); ++i)
        if (is_window(shown_[i].window)) model_of(shown_[i].window).menu = nullptr;
    close_popup(shown_[count].window);
    while (shown_.size() > count) {
        const Hwnd window = shown_.back().window;
        shown_.pop_back();
        if (is_window(window)) destroy_window(window);
    }
}

bool menu_popup::shows(Hwnd window) const {
    return std::any_of(shown_.begin(), shown_.end(), [&](const shown_level& s) { return s.window == window; });
}

// The deepest level first: sub-menus stand over the menus they open from.
std::pair<int, int> menu_popup::row_at(Point screen) const {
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

void menu_popup::pointer_moved(Point screen) {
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
            if (!shown_.empty()) set_timer(shown_.front().window, rest_timer_id, menu_show_delay_ms);
        }
    }
    show_levels();
}

void menu_popup::pressed(Point screen) {
    const auto [level, row] = row_at(screen);
    if (level < 0) navigation_.dismiss();
    else navigation_.click(static_cast<size_t>(level), row);
    rest_level_ = -1;
    show_levels();
}

void menu_popup::key(int vk) {
    navigation_.press(vk);
    rest_level_ = -1;
    show_levels();
}

void menu_popup::settle() {
    if (!shown_.empty()) kill_timer(shown_.front().window, rest_timer_id);
    if (rest_level_ < 0) return;
    navigation_.settle(static_cast<size_t>(rest_level_));
    rest_level_ = -1;
    show_levels();
}

void menu_popup::dismiss() { navigation_.dismiss(); }

std::optional<agent_step> menu_popup::take_choice() {
    if (failed_ || navigation_.outcome() == menu_outcome::dismissed) {
        failed_ = false;
        return agent_step{step_verb::press, {{"Cancel", false}}, 0};
    }
    if (navigation_.outcome() != menu_outcome::chosen) return std::nullopt;
    return agent_step{step_verb::menu, {{std::to_string(navigation_.chosen_id()), false}}, 0};
}

// Every window of the menu answers for the whole menu; its deepest level holds the capture
// and so hears the mouse wherever it is.
Lresult menu_popup_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    menu_window_model& m = model_of(hwnd);
    menu_popup* menu = m.menu;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (menu) menu->pointer_moved(client_to_screen(hwnd, lparam_point(l)));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (menu) menu->pressed(client_to_screen(hwnd, lparam_point(l)));
        return 0;
    case WM_KEYDOWN:
        if (menu) menu->key(static_cast<int>(w));
        return 0;
    case WM_TIMER:
        if (menu && w == rest_timer_id) menu->settle();
        return 0;
    case WM_CAPTURECHANGED:
        if (menu && !menu->shows(static_cast<Hwnd>(l))) menu->dismiss();
        return 0;
    case WM_CANCELMODE:
        if (menu) menu->dismiss();
        return 0;
    // The wheel turns nothing while a menu is open.
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return 0;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

std::vector<window_class> menu_classes() { return {{MENU_CLASS, menu_popup_proc}}; }

}  // namespace ui

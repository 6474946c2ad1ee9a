#include "platform/screen/desktop_windows.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen/desktop_order.h"
#include "platform/screen/display_loss.h"
#include "platform/screen/x_window_name.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace ui::screen_detail {

bool is_popup(Hwnd hwnd) { return popup_kind_of(hwnd).has_value(); }

bool on_wayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "wayland";
}

namespace {

bool has_caption(Hwnd hwnd) { return (window_style(hwnd) & WS_CAPTION) == WS_CAPTION; }

// SDL 2.26 asks a Wayland compositor for a popup with an incomplete positioner, which ends
// the connection and leaves SDL waiting for an answer that never comes. There lists and
// menus are plain windows that the compositor places, and tips, which only inform and
// would open anywhere, are not shown.
bool popups_placed() { return !on_wayland(); }

bool only_informs(Hwnd hwnd) { return popup_kind_of(hwnd) == popup_kind::tip; }

}  // namespace

Uint32 popup_window_flags(Uint32 kind) { return popups_placed() ? kind | SDL_WINDOW_SKIP_TASKBAR : 0; }

namespace {

// The layer's windows a person should see now.
std::vector<Hwnd> windows_to_show() {
    std::vector<Hwnd> out;
    for (Hwnd h : top_level_windows())
        if (h != terminal_window() && owner_process(h) == our_process() && is_window_visible(h) && !window_rect(h).empty() &&
            (popups_placed() || !only_informs(h)))
            out.push_back(h);
    return out;
}

// Under Wayland the caption bar is the compositor's to move the window, as the desktop's
// own captions are; its close box stays a button. The press reaches no window of ours, so
// it is told as SDL tells it on X: a window event of the hit test, which ends a capture as
// a press outside the holder would. (On X the press is the layer's: window_manager.h.)
SDL_HitTestResult hit_test(SDL_Window* window, const SDL_Point* at, void* data) {
    const Hwnd hwnd = static_cast<Hwnd>(reinterpret_cast<uintptr_t>(data));
    if (!is_window(hwnd) || !caption_bar(hwnd).contains(at->x, at->y) || close_box(hwnd).contains(at->x, at->y))
        return SDL_HITTEST_NORMAL;
    SDL_Event told{};
    told.type = SDL_WINDOWEVENT;
    told.window.event = SDL_WINDOWEVENT_HIT_TEST;
    told.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&told);
    return SDL_HITTEST_DRAGGABLE;
}

// The layer draws every frame itself, so the desktop adds none; a popup is placed exactly
// and never takes the keyboard. SDL waits for the window's mapping.
SDL_Window* open_window(Hwnd hwnd, const Rect& r, const std::string& title) {
    Uint32 flags = SDL_WINDOW_BORDERLESS;
    if (is_popup(hwnd)) flags |= popup_window_flags(SDL_WINDOW_TOOLTIP);
    if (is_topmost(hwnd)) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* window = nullptr;
    if (!guarded([&] { window = SDL_CreateWindow(title.c_str(), r.left, r.top, r.width(), r.height(), flags); }))
        return nullptr;
    name_window(window, title);
    if (window && has_caption(hwnd) && on_wayland())
        SDL_SetWindowHitTest(window, hit_test, reinterpret_cast<void*>(static_cast<uintptr_t>(hwnd)));
    return window;
}

}  // namespace

Point desktop_point(uint32_t sdl_id, int x, int y) {
    SDL_Window* from = sdl_id ? SDL_GetWindowFromID(sdl_id) : nullptr;
    if (!from) return {std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2};
    int left = 0, top = 0;
    SDL_GetWindowPosition(from, &left, &top);
    return {left + x, top + y};
}

void show_picture(SDL_Window* window, const gfx::raster& picture) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target || picture.empty()) return;
    // The layer's rasters are B, G, R, A bytes: SDL's ARGB8888 on a little-endian machine.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), picture.width,
                                                             picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
}

namespace {

// SDL waits for a shown window's unmapping.
bool close_window(SDL_Window* window) {
    return guarded([window] { SDL_DestroyWindow(window); });
}

}  // namespace

desktop_windows::~desktop_windows() {
    for (auto& [hwnd, s] : shown_)
        if (!close_window(s.window)) return;
}

void desktop_windows::update() {
    if (display_lost()) return;
    const std::vector<Hwnd> wanted = windows_to_show();
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end()) {
            ++it;
            continue;
        }
        if (!close_window(it->second.window)) return;
        stacked_.erase(std::remove(stacked_.begin(), stacked_.end(), it->first), stacked_.end());
        it = shown_.erase(it);
    }
    for (Hwnd hwnd : wanted) {
        const Rect r = window_rect(hwnd);
        const std::string title = window_text(hwnd);
        auto it = shown_.find(hwnd);
        if (it == shown_.end()) {
            SDL_Window* window = open_window(hwnd, r, title);
            if (display_lost()) return;
            if (!window) continue;
            if (SDL_Window* owner = desktop_window(owner_of(hwnd)); owner && !is_popup(hwnd)) mark_owned(window, owner);
            shown fresh;
            fresh.window = window;
            fresh.rect = r;
            fresh.title = title;
            it = shown_.emplace(hwnd, std::move(fresh)).first;
            stacked_.push_back(hwnd);
        }
        shown& s = it->second;
        if (s.title != title) {
            SDL_SetWindowTitle(s.window, title.c_str());
            name_window(s.window, title);
        }
        if (s.rect.left != r.left || s.rect.top != r.top) SDL_SetWindowPosition(s.window, r.left, r.top);
        if (s.rect.width() != r.width() || s.rect.height() != r.height()) {
            SDL_SetWindowSize(s.window, r.width(), r.height());
            s.stale = true;
        }
        s.title = title;
        s.rect = r;
        if (take_redraw_mark(hwnd) || s.stale) draw(hwnd, s);
    }
    restack(wanted);
}

void desktop_windows::draw(Hwnd hwnd, shown& s) {
    render_window(hwnd, s.drawing);
    // Drawing sends messages of its own; only those that come after it make the picture old.
    take_redraw_mark(hwnd);
    // A desktop answers every picture it is given (a Wayland compositor's frame event,
    // which wakes the wait): the same picture again is not given.
    if (!s.stale && s.drawing.width == s.picture.width && s.drawing.height == s.picture.height &&
        s.drawing.pixels == s.picture.pixels)
        return;
    std::swap(s.drawing, s.picture);
    show_picture(s.window, s.picture);
    s.stale = false;
}

void desktop_windows::restack(const std::vector<Hwnd>& wanted) {
    std::vector<Hwnd> order;
    for (Hwnd hwnd : wanted)
        if (shown_.count(hwnd)) order.push_back(hwnd);
    if (order == stacked_) return;
    for (Hwnd hwnd : windows_to_raise(stacked_, order)) raise_window(desktop_window(hwnd));
    stacked_ = order;
}

bool desktop_windows::awaits_desktop(Hwnd hwnd) const {
    auto it = shown_.find(hwnd);
    return it != shown_.end() && !it->second.exposed;
}

void desktop_windows::take_exposes() {
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_EXPOSED)
            if (shown* s = find(events[i].window.windowID)) s->exposed = true;
}

void desktop_windows::draw_now(Hwnd hwnd) {
    auto it = shown_.find(hwnd);
    if (it == shown_.end()) return;
    it->second.exposed = true;
    draw(hwnd, it->second);
}

Hwnd desktop_windows::layer_window(uint32_t sdl_id) const {
    for (const auto& [hwnd, s] : shown_)
        if (SDL_GetWindowID(s.window) == sdl_id) return hwnd;
    return 0;
}

SDL_Window* desktop_windows::desktop_window(Hwnd hwnd) const {
    auto it = shown_.find(hwnd);
    return it == shown_.end() ? nullptr : it->second.window;
}

desktop_windows::shown* desktop_windows::find(uint32_t sdl_id) {
    for (auto& [hwnd, s] : shown_)
        if (SDL_GetWindowID(s.window) == sdl_id) return &s;
    return nullptr;
}

void desktop_windows::moved(uint32_t sdl_id, int x, int y) {
    shown* s = find(sdl_id);
    const Hwnd hwnd = layer_window(sdl_id);
    if (!s || !is_window(hwnd) || (s->rect.left == x && s->rect.top == y)) return;
    s->rect = {x, y, x + s->rect.width(), y + s->rect.height()};
    move_window(hwnd, s->rect);
}

void desktop_windows::exposed(uint32_t sdl_id) {
    if (shown* s = find(sdl_id)) s->stale = s->exposed = true;
}

}  // namespace ui::screen_detail

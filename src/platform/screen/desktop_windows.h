// The desktop windows that mirror the layer's top-level windows: one SDL window for each
// visible top-level window of this process, as large as its window rectangle, titled with
// its text and showing the layer's own picture of it, frame and caption included.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/win/win_types.h"

namespace ui::screen_detail {

class desktop_windows {
public:
    desktop_windows() = default;
    desktop_windows(const desktop_windows&) = delete;
    desktop_windows& operator=(const desktop_windows&) = delete;
    ~desktop_windows();

    // Shows, moves and closes desktop windows as the layer's windows are now, and draws
    // again every window marked for it (take_redraw_mark).
    void update();
    // The layer window a desktop window shows; 0 for none.
    Hwnd layer_window(uint32_t sdl_id) const;
    SDL_Window* desktop_window(Hwnd hwnd) const;
    // The person moved a desktop window: the layer's window follows.
    void moved(uint32_t sdl_id, int x, int y);
    void exposed(uint32_t sdl_id);
    // UpdateWindow's part: whether the desktop has yet to show a window just opened (its
    // first picture would be lost before), what the events that came say of that, and the
    // drawing of the window at once.
    bool awaits_desktop(Hwnd hwnd) const;
    void take_exposes();
    void draw_now(Hwnd hwnd);
    // The display is gone, and its windows with it: nothing is left to close.
    void forget() {
        shown_.clear();
        stacked_.clear();
    }

private:
    struct shown {
        SDL_Window* window = nullptr;
        Rect rect;
        std::string title;
        bool stale = true;     // the desktop has no picture of it, or an old one
        bool exposed = false;  // the desktop has shown it
        gfx::raster picture;   // what the desktop shows
        gfx::raster drawing;   // the next picture, drawn into the memory of the one before
    };
    shown* find(uint32_t sdl_id);
    // Draws the window's picture and gives it to the desktop when it differs from the one shown.
    void draw(Hwnd hwnd, shown& s);
    // The desktop's stacking follows the layer's order of the windows shown.
    void restack(const std::vector<Hwnd>& wanted);

    std::map<Hwnd, shown> shown_;
    std::vector<Hwnd> stacked_;  // as the desktop stacks them, bottom to top
};

// An open popup of the layer (a tip, a drop-down list, a menu level) is shown where it is,
// on top, and never takes the keyboard or becomes the active window.
bool is_popup(Hwnd hwnd);
// SDL's video is a Wayland compositor's.
bool on_wayland();
// The flags of a tip's or menu's desktop window (`kind`: SDL's tooltip or popup menu).
Uint32 popup_window_flags(Uint32 kind);

// Where a mouse event that SDL reports in one of our desktop windows happened on the
// screen, from where the desktop has that window: while the layer moves a window (a drag
// on its caption or its left edge) the events already queued are still relative to the
// place the desktop gave it. Far from every window for an event in none of ours.
Point desktop_point(uint32_t sdl_id, int x, int y);

// Draws a picture into a desktop window.
void show_picture(SDL_Window* window, const gfx::raster& picture);

}  // namespace ui::screen_detail

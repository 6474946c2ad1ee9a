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
    // again every window whose picture may be out of date.
    void update();
    // The layer window a desktop window shows; 0 for none.
    Hwnd layer_window(uint32_t sdl_id) const;
    SDL_Window* desktop_window(Hwnd hwnd) const;
    // The person moved a desktop window: the layer's window follows.
    void moved(uint32_t sdl_id, int x, int y);
    void exposed(uint32_t sdl_id);
    // Draws the window now, as UpdateWindow does: a window just opened is first waited for
    // (a bounded time) until the desktop shows it, so its first picture is not lost.
    void present(Hwnd hwnd);
    // The keyboard back with the active window where a tip of ours or nothing took it.
    void keep_keyboard() const;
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
        bool stale = true;
        bool exposed = false;  // the desktop has shown it
    };
    shown* find(uint32_t sdl_id);
    // The desktop's stacking follows the layer's order of the windows shown.
    void restack(const std::vector<Hwnd>& wanted);

    std::map<Hwnd, shown> shown_;
    std::vector<Hwnd> stacked_;  // as the desktop stacks them, bottom to top
    uint64_t drawn_at_ = ~uint64_t{0};
};

// A window without caption that is no dialog (a hover tip) is shown where it is, on top,
// and never takes the keyboard or becomes the active window.
bool shown_as_tip(Hwnd hwnd);
// The flags of a tip's or menu's desktop window (`kind`: SDL's tooltip or popup menu).
Uint32 popup_window_flags(Uint32 kind);

// Draws a picture into a desktop window.
void show_picture(SDL_Window* window, const gfx::raster& picture);

}  // namespace ui::screen_detail

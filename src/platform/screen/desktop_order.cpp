#include "platform/screen/desktop_order.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "platform/screen/x_window.h"

namespace ui::screen_detail {

std::vector<Hwnd> windows_to_raise(const std::vector<Hwnd>& stacked, const std::vector<Hwnd>& wanted) {
    // Raising the top windows of `wanted` from `k` up leaves the others as they were stacked,
    // below them; raising all of them always gives the order.
    for (size_t k = wanted.size(); k > 0; --k) {
        const auto raised_begin = wanted.begin() + static_cast<std::ptrdiff_t>(k);
        std::vector<Hwnd> left;
        for (Hwnd h : stacked)
            if (std::find(raised_begin, wanted.end(), h) == wanted.end()) left.push_back(h);
        if (std::equal(left.begin(), left.end(), wanted.begin(), raised_begin)) return {raised_begin, wanted.end()};
    }
    return wanted;
}

void mark_owned(SDL_Window* window, SDL_Window* owner) {
    const x_window x = x_window_of(window), o = x_window_of(owner);
    if (!x || !o) return;
    XSetTransientForHint(x.display, x.window, o.window);
    XFlush(x.display);
}

void raise_window(SDL_Window* window) {
    if (const x_window x = x_window_of(window)) {
        XRaiseWindow(x.display, x.window);
        XFlush(x.display);
    }
}

}  // namespace ui::screen_detail

#include "platform/screen/keyboard_owner.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace ui::screen_detail {
namespace {

// The X window of a desktop window; 0 where the desktop is not X.
::Window x_window(SDL_Window* window, Display** display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    if (display) *display = info.info.x11.display;
    return info.info.x11.window;
}

}  // namespace

void keep_keyboard(SDL_Window* active, const std::vector<SDL_Window*>& tips) {
    Display* display = nullptr;
    const ::Window owner = x_window(active, &display);
    if (!owner) return;
    ::Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(display, &focused, &revert_to);
    const bool on_tip =
        std::any_of(tips.begin(), tips.end(), [&](SDL_Window* tip) { return x_window(tip, nullptr) == focused; });
    if (focused != None && focused != PointerRoot && !on_tip) return;
    XSetInputFocus(display, owner, RevertToParent, CurrentTime);
    XFlush(display);
}

}  // namespace ui::screen_detail

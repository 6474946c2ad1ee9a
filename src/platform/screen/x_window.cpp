/*
 * Finds the Xlib display and window id behind an SDL window, or an empty x_window when there is
 * none.
 */
#include "platform/screen/x_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace ui::screen_detail {

x_window x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in before it is called.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace ui::screen_detail

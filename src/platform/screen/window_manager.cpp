#include "platform/screen/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/screen/x_window.h"

namespace ui::screen_detail {

// A window manager that follows the desktop's conventions names a window of its own on
// the root window while it runs; asked at each press, so one started or ended later counts.
bool desktop_moves_windows(SDL_Window* window) {
    const x_window x = x_window_of(window);
    if (!x) return true;
    const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data) == Success &&
                       data && type == XA_WINDOW && format == 32 && count == 1;
    if (data) XFree(data);
    return named;
}

}  // namespace ui::screen_detail

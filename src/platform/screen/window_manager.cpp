#include "platform/screen/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/screen/x_window.h"

namespace ui::screen_detail {
namespace {

// A window manager that follows the desktop's conventions names a window of its own on
// the root window while it runs.
bool desktop_moves_windows(const x_window& x) {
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

}  // namespace

// The desktop's convention for a move that a client's own caption starts: the manager takes
// the pointer (the press's implicit grab must go first) and moves the window until the
// release.
bool begin_desktop_move(SDL_Window* window, Point pressed_at) {
    const x_window x = x_window_of(window);
    if (!x || !desktop_moves_windows(x)) return false;
    const ::Window root = DefaultRootWindow(x.display);
    ::Window at_root = 0, child = 0;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned buttons = 0;
    if (!XQueryPointer(x.display, root, &at_root, &child, &root_x, &root_y, &window_x, &window_y, &buttons) ||
        !(buttons & Button1Mask))
        return false;
    constexpr long move_by_pointer = 8;  // _NET_WM_MOVERESIZE_MOVE
    constexpr long from_application = 1;
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = x.window;
    ask.xclient.message_type = XInternAtom(x.display, "_NET_WM_MOVERESIZE", False);
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = pressed_at.x;
    ask.xclient.data.l[1] = pressed_at.y;
    ask.xclient.data.l[2] = move_by_pointer;
    ask.xclient.data.l[3] = Button1;
    ask.xclient.data.l[4] = from_application;
    XUngrabPointer(x.display, CurrentTime);
    XSendEvent(x.display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(x.display);
    return true;
}

}  // namespace ui::screen_detail

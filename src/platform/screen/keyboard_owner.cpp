#include "platform/screen/keyboard_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>

#include "platform/screen/x_window.h"

namespace ui::screen_detail {
namespace {

// The window with the X focus; 0 for nothing, also the root where a closed window left it.
::Window focused_window(Display* display) {
    ::Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(display, &focused, &revert_to);
    return focused == None || focused == PointerRoot || focused == DefaultRootWindow(display) ? 0 : focused;
}

// SDL names the process of each window it makes; other programs' windows name theirs or none.
bool made_by_us(Display* display, ::Window window) {
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
    if (pid_atom == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) !=
        Success)
        return false;
    const bool ours = data && type == XA_CARDINAL && format == 32 && count == 1 &&
                      *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
    if (data) XFree(data);
    return ours;
}

}  // namespace

void keep_keyboard(SDL_Window* active, const std::vector<SDL_Window*>& tips) {
    const x_window owner = x_window_of(active);
    if (!owner) return;
    const ::Window focused = focused_window(owner.display);
    const bool on_tip =
        std::any_of(tips.begin(), tips.end(), [&](SDL_Window* tip) { return x_window_of(tip).window == focused; });
    if (focused && !on_tip) return;
    XSetInputFocus(owner.display, owner.window, RevertToParent, CurrentTime);
    XFlush(owner.display);
}

bool keyboard_with_another_program(SDL_Window* ours) {
    const x_window x = x_window_of(ours);
    if (!x) return false;
    const ::Window focused = focused_window(x.display);
    return focused && !made_by_us(x.display, focused);
}

void give_keyboard(SDL_Window* window) {
    const x_window x = x_window_of(window);
    if (!x || focused_window(x.display) == x.window) return;
    XRaiseWindow(x.display, x.window);
    XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
    XFlush(x.display);
}

}  // namespace ui::screen_detail

#include "platform/screen/keyboard_owner.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <vector>

#include "platform/screen/x_window.h"
#include "platform/win/core/window_system.h"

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

void give_focus(const x_window& x, bool raise) {
    if (raise) XRaiseWindow(x.display, x.window);
    XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
    XFlush(x.display);
}

}  // namespace

Hwnd input_window(Hwnd top) {
    if (!top || is_effectively_enabled(top)) return top;
    const std::vector<Hwnd> order = top_level_windows();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (Hwnd o = owner_of(*it); o; o = owner_of(o))
            if (o == top && is_window_visible(*it) && is_effectively_enabled(*it)) return *it;
    return active_window();
}

bool keyboard_owner::pressed(Hwnd top) {
    if (!is_effectively_enabled(top)) {
        bring_forward(input_window(top));
        return false;
    }
    if (active_window() != top) set_active_window(top);
    if (is_popup(top)) return true;
    const x_window x = x_window_of(windows_.desktop_window(top));
    if (x && focused_window(x.display) != x.window) give_focus(x, true);
    return true;
}

void keyboard_owner::gained(Hwnd top) {
    if (!top || is_popup(top)) settle();
    else if (!is_effectively_enabled(top)) bring_forward(input_window(top));
    else if (active_window() != top) set_active_window(top);
}

void keyboard_owner::bring_forward(Hwnd top) {
    if (!top) return;
    if (active_window() != top) set_active_window(top);
    SDL_Window* window = windows_.desktop_window(top);
    if (!window) return;
    SDL_RaiseWindow(window);
    if (const x_window x = x_window_of(window); x && focused_window(x.display) != x.window) give_focus(x, true);
}

void keyboard_owner::settle() const {
    const Hwnd active = active_window();
    if (!active || is_popup(active)) return;
    const x_window want = x_window_of(windows_.desktop_window(active));
    if (!want) return;
    const ::Window focused = focused_window(want.display);
    if (focused == want.window) return;
    if (focused) {
        if (!made_by_us(want.display, focused)) return;
        // One of our windows that may hold the keyboard keeps it: the layer hears of it.
        for (Hwnd h : top_level_windows()) {
            const x_window x = x_window_of(windows_.desktop_window(h));
            if (x && x.window == focused && !is_popup(h) && is_effectively_enabled(h)) return;
        }
    }
    give_focus(want, false);
}

bool keyboard_owner::with_another_program() const {
    const x_window x = x_window_of(windows_.desktop_window(active_window()));
    // A compositor names no other program's window: none of ours has the keyboard.
    if (!x) return on_wayland() && !SDL_GetKeyboardFocus();
    const ::Window focused = focused_window(x.display);
    return focused && !made_by_us(x.display, focused);
}

bool keyboard_owner::grabbed_by_another_program(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XFocusChangeEvent& e = message.msg.x11.event.xfocus;
    // The focus leaving for a window inside ours, or the pointer's (focus on the root), is no grab.
    return e.type == FocusOut && e.mode == NotifyGrab && e.detail != NotifyInferior && e.detail != NotifyPointer;
}

}  // namespace ui::screen_detail

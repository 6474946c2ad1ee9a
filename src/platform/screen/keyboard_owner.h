// The one owner of the desktop's keyboard focus: every road that may move it (a press on a
// window, the desktop giving one of ours the focus, windows opening and closing, popup
// menus and tips) asks it, and only it calls the X focus functions.
//
// The keyboard stays with the layer's active window. On X without a window manager, SDL
// gives the X focus to every window it shows, tips and menus included, and a focused
// window that closes leaves the focus with nothing: every key after it would be lost. So
// the focus that went to nothing, to one of our tips or menus, or to a window that waits
// for a modal one goes back to the active window, without raising it; focus that another
// program holds stays there, until the person presses on one of our windows.
#pragma once

#include <SDL.h>

#include "platform/screen/desktop_windows.h"
#include "platform/win/win_types.h"

namespace ui::screen_detail {

class keyboard_owner {
public:
    explicit keyboard_owner(const desktop_windows& windows) : windows_(windows) {}

    // The person pressed on one of our windows (not a tip): it becomes active and comes to
    // the front with the keyboard, as a window manager does on a press. A window that waits
    // for a modal one brings that one forward instead, and the press is not its own: false.
    bool pressed(Hwnd top);
    // The desktop gave one of our windows the keyboard (0: a window that shows no layer
    // window, a menu's).
    void gained(Hwnd top);
    // The window that takes input now (a modal dialog over its disabled owner) becomes
    // active and comes forward with the keyboard.
    void bring_forward(Hwnd top);
    // Once a turn, after the desktop windows follow the layer's: the keyboard goes back to
    // the active window where it went astray.
    void settle() const;
    // Another program's window has the keyboard: not one of this process's windows, and not
    // nothing (where no window manager gives it on, the rule above does); under Wayland, no
    // window of ours.
    bool with_another_program() const;
    // Whether the desktop's event tells that another program grabbed the keyboard from one
    // of our windows (a launcher, a program's own menu, the window manager's key): the X
    // focus stays where it was, and SDL reports nothing. This process never grabs the
    // keyboard itself.
    static bool grabbed_by_another_program(const SDL_SysWMmsg& message);

private:
    const desktop_windows& windows_;
};

// The window that takes a press or the keyboard meant for a top-level window: itself, or,
// while it waits for a modal window that it owns, that window; else the active window.
Hwnd input_window(Hwnd top);

}  // namespace ui::screen_detail

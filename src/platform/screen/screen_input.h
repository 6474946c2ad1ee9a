// What the person does with the mouse and keyboard, delivered to the layer as the messages
// its windows expect: moves (hover and leave), presses and releases routed as the layer
// routes them (capture, hit test, double clicks), the wheel, keys through the dialog
// manager, typed text one WM_CHAR a character, and activation.
#pragma once

#include <SDL.h>

#include "platform/screen/desktop_windows.h"

namespace ui::screen_detail {

// The platform's virtual key of a key the desktop reports; 0 for one the layer does not use.
int virtual_key(SDL_Keycode key);

class screen_input {
public:
    explicit screen_input(desktop_windows& windows) : windows_(windows) {}
    void handle(const SDL_Event& event);
    // Once the events of a turn are in: the desktop's mouse capture follows the layer's
    // (an open list's or menu's), so presses outside our windows reach the holder.
    void follow_capture();
    // Once the events of a turn are in: where another program took the keyboard from our
    // windows, the layer's active window loses the activation; answers whether it did.
    bool follow_focus();

private:
    void button(const SDL_MouseButtonEvent& e, bool down);
    void wheel(const SDL_MouseWheelEvent& e);
    void key(const SDL_KeyboardEvent& e);
    void text(const char* utf8);
    void window_event(const SDL_WindowEvent& e);
    // Activates the window that takes input now (a modal dialog over a disabled owner) and
    // brings it forward.
    void activate(Hwnd top);

    desktop_windows& windows_;
    bool focus_lost_ = false;  // one of our windows lost the keyboard in this turn
    bool keyboard_left_while_held_ = false;  // ... and the layer's capture was held then
};

}  // namespace ui::screen_detail

// What the person does with the mouse and keyboard, delivered to the layer as the messages
// its windows expect: moves (hover and leave), presses and releases routed as the layer
// routes them (capture, hit test, double clicks), the wheel, keys on the layer's one road
// of keys (press_key), typed text one WM_CHAR a character; the keyboard focus and
// activation are the keyboard owner's.
#pragma once

#include <SDL.h>

#include "platform/screen/desktop_windows.h"
#include "platform/screen/keyboard_owner.h"

namespace ui::screen_detail {

// The platform's virtual key of a key the desktop reports; 0 for one the layer does not use.
int virtual_key(SDL_Keycode key);

class screen_input {
public:
    screen_input(desktop_windows& windows, keyboard_owner& keyboard) : windows_(windows), keyboard_(keyboard) {}
    void handle(const SDL_Event& event);
    // Once the events of a turn are in: the desktop's mouse capture follows the layer's
    // (an open list's or menu's), so presses outside our windows reach the holder.
    void follow_capture();
    // Once the events of a turn are in: answers whether another program took the keyboard
    // from our windows, so that the popups close. Where it took the X focus, the layer's
    // active window loses the activation; a grab (often brief, or the window manager's
    // during a move) leaves the activation and the X focus where they were.
    bool follow_focus();

private:
    void button(const SDL_MouseButtonEvent& e, bool down);
    void wheel(const SDL_MouseWheelEvent& e);
    void key(const SDL_KeyboardEvent& e);
    void text(const SDL_TextInputEvent& e);
    void window_event(const SDL_WindowEvent& e);

    desktop_windows& windows_;
    keyboard_owner& keyboard_;
    bool focus_lost_ = false;  // one of our windows lost the keyboard in this turn
    bool keyboard_left_while_held_ = false;  // ... and the layer's capture was held then
    bool keyboard_grabbed_ = false;  // another program grabbed the keyboard in this turn
    int alt_letter_ = 0;  // the letter of the last key pressed with Alt, until its text comes
};

}  // namespace ui::screen_detail

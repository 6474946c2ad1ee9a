#include "platform/screen/screen_input.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/utf8_text.h"
#include "platform/screen/keyboard_owner.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/mouse.h"
#include "platform/win/core/mouse_buttons.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/win_styles.h"

namespace ui::screen_detail {
namespace {

// A point far from every window: where the mouse is once it left ours.
constexpr Point nowhere{-32000, -32000};

}  // namespace

int virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_APPLICATION:
    case SDLK_MENU: return VK_APPS;
    default: return 0;
    }
}

namespace {

// The window whose keys come to a desktop window: the keys that the desktop gives one of
// our popups (a tip or a list it gave the keyboard) are the active window's, as popups
// never take the keyboard.
Hwnd key_window(Hwnd top) { return top && is_popup(top) ? active_window() : top; }

// The window that has the keyboard inside a top-level window, if any.
Hwnd focus_within(Hwnd top) {
    const Hwnd f = focus();
    return f && top_level_of(f) == top && is_effectively_enabled(f) ? f : 0;
}

}  // namespace

void screen_input::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (windows_.layer_window(event.motion.windowID))
            move_mouse(desktop_point(event.motion.windowID, event.motion.x, event.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN: button(event.button, true); return;
    case SDL_MOUSEBUTTONUP: button(event.button, false); return;
    case SDL_MOUSEWHEEL: wheel(event.wheel); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key); return;
    case SDL_TEXTINPUT: text(event.text); return;
    case SDL_WINDOWEVENT: window_event(event.window); return;
    case SDL_SYSWMEVENT:
        if (keyboard_owner::grabbed_by_another_program(*event.syswm.msg)) keyboard_grabbed_ = true;
        return;
    default: return;
    }
}

void screen_input::button(const SDL_MouseButtonEvent& e, bool down) {
    if (e.button != SDL_BUTTON_LEFT && e.button != SDL_BUTTON_RIGHT) return;
    const mouse_button which = e.button == SDL_BUTTON_LEFT ? mouse_button::left : mouse_button::right;
    const Hwnd top = windows_.layer_window(e.windowID);
    const Point at = desktop_point(e.windowID, e.x, e.y);
    if (!down) {
        release_mouse_button(which, at);
        return;
    }
    if (!get_capture() && (!top || !keyboard_.pressed(top))) return;
    move_mouse(at);
    press_mouse_button(which, at, e.timestamp);
}

void screen_input::wheel(const SDL_MouseWheelEvent& e) {
    const int sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    if (e.y) roll_mouse_wheel(cursor_pos(), sign * e.y * WHEEL_DELTA);
    // SDL's x is the sideways wheel (X's buttons 6 and 7), positive to the right.
    if (e.x) tilt_mouse_wheel(cursor_pos(), sign * e.x * WHEEL_DELTA);
}

void screen_input::follow_capture() {
    SDL_Window* keyboard = SDL_GetKeyboardFocus();
    // The desktop gave the keyboard to another program while a press was held: our windows
    // lost the activation. A press that comes before the desktop has given the keyboard to
    // its window (just after a dialog over it went) keeps its capture.
    if (std::exchange(keyboard_left_while_held_, false) && get_capture() && !keyboard) release_capture();
    // SDL drops its capture whenever the keyboard moves between our windows (a new tip or
    // list takes it for a moment), so it is asked for again until it holds.
    const bool wanted = get_capture() != 0;
    const bool held = keyboard && (SDL_GetWindowFlags(keyboard) & SDL_WINDOW_MOUSE_CAPTURE);
    if (wanted != held) SDL_CaptureMouse(wanted ? SDL_TRUE : SDL_FALSE);
}

// Every key goes the one road of the layer's keys, Alt alone too (it closes an open menu),
// which gives it to an open menu first and else lets a dialog answer it before its control
// sees it.
void screen_input::key(const SDL_KeyboardEvent& e) {
    const Uint16 mod = e.keysym.mod;
    set_key_down(VK_SHIFT, (mod & KMOD_SHIFT) != 0);
    set_key_down(VK_CONTROL, (mod & KMOD_CTRL) != 0);
    set_key_down(VK_MENU, (mod & KMOD_ALT) != 0);
    const SDL_Keycode sym = e.keysym.sym;
    const int vk = sym == SDLK_LALT || sym == SDLK_RALT ? VK_MENU : virtual_key(sym);
    if (e.type != SDL_KEYDOWN || !vk) return;
    unsigned modifiers = no_modifier;
    if (mod & KMOD_SHIFT) modifiers |= with_shift;
    if (mod & KMOD_CTRL) modifiers |= with_ctrl;
    if (mod & KMOD_ALT) modifiers |= with_alt;
    // Alt with a letter or digit is the dialog's (a marked letter), not typing: the text the
    // desktop makes of the same key is dropped. AltGr's other characters are typed.
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    alt_letter_ = letter && (modifiers & with_alt) && !(modifiers & with_ctrl) ? vk : 0;
    const Hwnd top = key_window(windows_.layer_window(e.windowID));
    if (!popup_taking_keys()) {
        if (!top) return;
        if (!is_effectively_enabled(top)) {
            keyboard_.bring_forward(input_window(top));
            return;
        }
    }
    press_key(top, vk, modifiers);
}

void screen_input::text(const SDL_TextInputEvent& e) {
    const int alt_letter = std::exchange(alt_letter_, 0);
    // An open menu takes the keys, and types nothing.
    if (popup_taking_keys()) return;
    const std::u32string typed = gfx::code_points(e.text);
    if (alt_letter && typed.size() == 1 && typed[0] < 0x80 && std::toupper(static_cast<int>(typed[0])) == alt_letter) return;
    if (const Hwnd f = focus_within(key_window(windows_.layer_window(e.windowID))))
        for (char32_t code : typed)
            if (is_window(f)) send_message(f, WM_CHAR, code);
}

void screen_input::window_event(const SDL_WindowEvent& e) {
    const Hwnd top = windows_.layer_window(e.windowID);
    switch (e.event) {
    case SDL_WINDOWEVENT_MOVED: windows_.moved(e.windowID, e.data1, e.data2); return;
    case SDL_WINDOWEVENT_EXPOSED: windows_.exposed(e.windowID); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED: keyboard_.gained(top); return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focus_lost_ = true;
        if (get_capture()) keyboard_left_while_held_ = true;
        return;
    case SDL_WINDOWEVENT_LEAVE:
        if (!get_capture()) move_mouse(nowhere);
        return;
    // A press on a caption starts the desktop's move of the window and reaches no window
    // of ours: it ends a capture as a press outside the holder would.
    case SDL_WINDOWEVENT_HIT_TEST:
        if (get_capture()) release_capture();
        return;
    case SDL_WINDOWEVENT_CLOSE:
        if (top && is_effectively_enabled(top)) send_message(top, WM_CLOSE);
        return;
    default: return;
    }
}

bool screen_input::follow_focus() {
    const bool grabbed = std::exchange(keyboard_grabbed_, false);
    // A window of ours that the keyboard leaves for another of ours is told by that one.
    if (std::exchange(focus_lost_, false) && keyboard_.with_another_program()) {
        lose_activation();
        return true;
    }
    return grabbed;
}

}  // namespace ui::screen_detail

// The dialog manager's keyboard: the keys a dialog answers before any control sees them,
// as the platform's dialog manager does, and the keys it hands on to the control that has
// the focus.
//
//   Tab, Shift+Tab          the next, previous tab stop; a control that asks for Tab gets it
//   Ctrl+Tab, Ctrl+Shift+Tab a tab character into a control that takes every key (a
//                           multi-line edit box); elsewhere the next, previous page of a
//                           tabbed dialog, or as Tab where there are no pages
//   Ctrl+PageDown, PageUp   the next, previous page of a tabbed dialog
//   Alt+letter or digit     the control that marks it with '&': a check box toggles, a radio
//                           button is chosen, a push button is pressed, a text (or group
//                           box) gives the focus to the control after it; never typed
//   Enter                   the focused push button, else the default button, unless the
//                           focused control takes Enter (a multi-line edit box, an open list)
//   Escape                  Cancel, unless the focused control takes it (an open list)
//   arrows                  within a group (radio buttons), unless the control asks for them
//   F1, context-menu key, Shift+F10, Space: help, the context menu, a button's click
//
// What a control is and which keys it takes, it says itself in its WM_GETDLGCODE answer,
// asked about the key: a push button that it is one (the default one or not), a text that
// it is static, a multi-line edit box or an open list that it wants every key, a tab strip
// that it turns the pages on Ctrl with PageDown, PageUp or Tab.
#include <algorithm>
#include <utility>

#include "platform/gfx/draw_context.h"
#include "platform/win/controls/controls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/popups.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/dialogs/dialogs.h"
#include "platform/win/dialogs/help_requests.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

bool takes_part(Hwnd h) { return is_window_visible(h) && is_window_enabled(h); }

void collect_controls(Hwnd parent, std::vector<Hwnd>& out) {
    for (Hwnd c : children_of(parent)) {
        if (!takes_part(c)) continue;
        if (window_exstyle(c) & WS_EX_CONTROLPARENT) collect_controls(c, out);
        else out.push_back(c);
    }
}

// The control in `controls` that is `window` or holds it (a combo box its field); 0 for none.
Hwnd control_holding(const std::vector<Hwnd>& controls, Hwnd window) {
    for (Hwnd w = window; w; w = parent_of(w))
        if (std::find(controls.begin(), controls.end(), w) != controls.end()) return w;
    return 0;
}

// What the control says of itself and of the key `vk` (0: of no key in particular).
unsigned dialog_code(Hwnd h, int vk = 0) { return static_cast<unsigned>(send_message(h, WM_GETDLGCODE, static_cast<Wparam>(vk))); }

constexpr unsigned push_button_codes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

bool is_radio(Hwnd h) { return (dialog_code(h) & DLGC_RADIOBUTTON) != 0; }

std::vector<Hwnd> radio_group_of(Hwnd radio) {
    std::vector<Hwnd> out;
    for (Hwnd c : dialog_group_of(parent_of(radio), radio))
        if (is_radio(c) && takes_part(c)) out.push_back(c);
    return out;
}

// Where Tab enters a group of radio buttons: its checked button, else its first.
Hwnd radio_group_entry(Hwnd radio) {
    const std::vector<Hwnd> group = radio_group_of(radio);
    for (Hwnd c : group)
        if (send_message(c, BM_GETCHECK) == BST_CHECKED) return c;
    return group.empty() ? radio : group.front();
}

// The window with the focus when it is inside the dialog, else 0.
Hwnd focus_inside(Hwnd dlg) {
    const Hwnd f = focus();
    return f && is_child_of(dlg, f) ? f : 0;
}

// The control character that a key makes besides typed text (the platform's translation
// of keys): Backspace, Tab, Enter, and Ctrl with a letter (not with Alt: that is AltGr).
unsigned control_character(int vk, unsigned modifiers) {
    switch (vk) {
    case VK_BACK: return VK_BACK;
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    default:
        if ((modifiers & with_ctrl) && !(modifiers & with_alt) && vk >= 'A' && vk <= 'Z')
            return static_cast<unsigned>(vk - 'A' + 1);
        return 0;
    }
}

void hand_on(Hwnd target, int vk, unsigned modifiers) {
    if (!target) return;
    send_message(target, WM_KEYDOWN, static_cast<Wparam>(vk));
    if (const unsigned c = control_character(vk, modifiers); c && is_window(target)) send_message(target, WM_CHAR, c);
    if (is_window(target)) send_message(target, WM_KEYUP, static_cast<Wparam>(vk));
}

// The modifiers of a press are down while it is answered, as a person's are: controls read
// them (Shift extends a selection, Ctrl steps by words).
class held_modifiers {
public:
    explicit held_modifiers(unsigned modifiers) {
        for (const auto& [flag, vk] : {std::pair{with_shift, VK_SHIFT}, {with_ctrl, VK_CONTROL}, {with_alt, VK_MENU}})
            if ((modifiers & flag) && !is_key_down(vk)) {
                set_key_down(vk, true);
                pressed_.push_back(vk);
            }
    }
    held_modifiers(const held_modifiers&) = delete;
    held_modifiers& operator=(const held_modifiers&) = delete;
    ~held_modifiers() {
        for (int vk : pressed_) set_key_down(vk, false);
    }

private:
    std::vector<int> pressed_;
};

// A press of a push button as its click tells it, to the window the button belongs to.
void press_button(Hwnd button) {
    send_message(parent_of(button), WM_COMMAND, make_wparam(static_cast<unsigned>(control_id(button)), BN_CLICKED),
                 static_cast<Lparam>(button));
}

// A focused push button is pressed; elsewhere the dialog hears the default button's click.
void press_enter(Hwnd dlg, Hwnd held, unsigned code) {
    if (held && (code & push_button_codes)) {
        press_button(held);
        return;
    }
    const Lresult def = send_message(dlg, DM_GETDEFID);
    const int id = high_word(static_cast<uintptr_t>(def)) == DC_HASDEFID ? static_cast<int>(low_word(static_cast<uintptr_t>(def)))
                                                                          : IDOK;
    const Hwnd ctl = dlg_item(dlg, id);
    if (ctl && !is_window_enabled(ctl)) return;
    send_message(dlg, WM_COMMAND, make_wparam(static_cast<unsigned>(id), BN_CLICKED), static_cast<Lparam>(ctl));
}

// The control of the innermost dialog around the focus that claims a page key for its
// dialog (a tab strip), other than the one holding the focus, which is asked as the key's
// own target; 0 for none.
Hwnd page_turner(Hwnd dlg, Hwnd held, int vk) {
    for (Hwnd d = held ? parent_of(held) : dlg; d; d = d == dlg ? 0 : parent_of(d)) {
        if (!is_dialog(d)) continue;
        const std::vector<Hwnd> controls = dialog_controls(d);
        const Hwnd holding = control_holding(controls, held);
        for (Hwnd c : controls)
            if (c != holding && (dialog_code(c, vk) & DLGC_WANTMESSAGE)) return c;
    }
    return 0;
}

// The page key goes to the control that turns the pages, which chooses the next or
// previous page, round at the ends, as a click on its tab does.
bool turn_page(Hwnd dlg, Hwnd held, int vk, unsigned modifiers) {
    const Hwnd turner = page_turner(dlg, held, vk);
    hand_on(turner, vk, modifiers);
    return turner != 0;
}

// The controls that a marked letter reaches: buttons (group boxes too) and texts.
bool answers_marked_letter(Hwnd h, unsigned code) {
    return (code & DLGC_BUTTON) || ((code & DLGC_STATIC) && !(window_style(h) & SS_NOPREFIX));
}

// Alt with a letter or digit: the next control after the focus that marks it, round the
// dialog, so that each press reaches the next of several that mark the same letter.
void press_marked_letter(Hwnd dlg, Hwnd held, int vk) {
    const std::vector<Hwnd> controls = dialog_controls(dlg);
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    const auto at = std::find(controls.begin(), controls.end(), control_holding(controls, held));
    const std::ptrdiff_t start = at == controls.end() ? -1 : at - controls.begin();
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        const Hwnd c = controls[static_cast<size_t>((start + k) % n)];
        const unsigned code = dialog_code(c);
        if (!answers_marked_letter(c, code) || gfx::mnemonic_of(window_text(c)) != static_cast<char>(vk)) continue;
        if (code & DLGC_STATIC) focus_dialog_control(next_dlg_tab_item(dlg, c, false));
        else if (code & push_button_codes) press_button(c);
        else send_message(c, BM_CLICK);
        return;
    }
}

}  // namespace

std::vector<Hwnd> dialog_controls(Hwnd dlg) {
    std::vector<Hwnd> out;
    collect_controls(dlg, out);
    return out;
}

void focus_dialog_control(Hwnd control) {
    if (!control) return;
    set_focus(control);
    if (dialog_code(control) & DLGC_HASSETSEL) send_message(control, EM_SETSEL, 0, -1);
}

// A group of radio buttons is one stop, whether its buttons have the tab-stop style or not.
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd from, bool previous) {
    const std::vector<Hwnd> controls = dialog_controls(dlg);
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    from = control_holding(controls, from);
    const auto found = std::find(controls.begin(), controls.end(), from);
    const std::ptrdiff_t start = found != controls.end() ? found - controls.begin() : previous ? n : -1;
    const std::vector<Hwnd> own_group = from && is_radio(from) ? radio_group_of(from) : std::vector<Hwnd>{};
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        const Hwnd c = controls[static_cast<size_t>(((start + (previous ? -k : k)) % n + n) % n)];
        if (is_radio(c)) {
            if (c != from && std::find(own_group.begin(), own_group.end(), c) != own_group.end()) continue;
            return radio_group_entry(c);
        }
        if (window_style(c) & WS_TABSTOP) return c;
    }
    return 0;
}

Hwnd next_dlg_group_item(Hwnd dlg, Hwnd from, bool previous) {
    from = control_holding(dialog_controls(dlg), from);
    if (!from) return 0;
    std::vector<Hwnd> members;
    for (Hwnd c : dialog_group_of(parent_of(from), from))
        if (c == from || takes_part(c)) members.push_back(c);
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i)
        if (members[i] == from) return members[(i + (previous ? n - 1 : 1)) % n];
    return from;
}

void press_dialog_key(Hwnd dlg, int vk, unsigned modifiers) {
    close_tips();
    const held_modifiers held_keys(modifiers);
    const bool shift = (modifiers & with_shift) != 0, ctrl = (modifiers & with_ctrl) != 0;
    // The keys a control asks for go to the window that has the focus, also when that is a
    // part of a control built of controls (a value box's spin button).
    const Hwnd held = focus_inside(dlg);
    const unsigned code = held ? dialog_code(held, vk) : 0;
    auto to_control = [&] { hand_on(held, vk, modifiers); };
    if ((modifiers & with_alt) && !ctrl && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        press_marked_letter(dlg, held, vk);
        return;
    }
    switch (vk) {
    case VK_TAB:
        if (ctrl && (code & DLGC_WANTALLKEYS)) to_control();
        else if (!ctrl && (code & DLGC_WANTTAB)) to_control();
        else if (!ctrl || !turn_page(dlg, held, vk, modifiers)) focus_dialog_control(next_dlg_tab_item(dlg, held, shift));
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (!ctrl || !turn_page(dlg, held, vk, modifiers)) to_control();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) {
            to_control();
            return;
        }
        const Hwnd from = control_holding(dialog_controls(dlg), held);
        if (!from) return;
        const Hwnd next = next_dlg_group_item(dlg, from, vk == VK_LEFT || vk == VK_UP);
        focus_dialog_control(next);
        if (next != from && (dialog_code(next) & DLGC_RADIOBUTTON) && button_type(next) == BS_AUTORADIOBUTTON)
            send_message(next, BM_CLICK);
        return;
    }
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) to_control();
        else press_enter(dlg, held, code);
        return;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) to_control();
        else send_message(dlg, WM_COMMAND, make_wparam(IDCANCEL, BN_CLICKED), static_cast<Lparam>(dlg_item(dlg, IDCANCEL)));
        return;
    case VK_F1:
        // The help key asks for help about the window with the focus.
        to_control();
        send_help_request(held && is_window(held) ? held : dlg, cursor_pos());
        return;
    case VK_APPS:
    case VK_F10:
        // The context-menu key and Shift+F10 ask the window with the focus for its context
        // menu; F10 alone has no menu bar to open here.
        if (vk == VK_APPS || shift) {
            const Hwnd target = held ? held : dlg;
            send_message(target, WM_CONTEXTMENU, static_cast<Wparam>(target), context_menu_from_keys);
        } else {
            to_control();
        }
        return;
    case VK_SPACE:
        if (code & DLGC_BUTTON) send_message(held, BM_CLICK);
        else to_control();
        return;
    default: to_control(); return;
    }
}

void press_key(Hwnd top, int vk, unsigned modifiers) {
    // The grab first: an open menu takes every key, wherever it came; Alt alone closes it,
    // and is no key for a window (there is no menu bar to open).
    if (const Hwnd grab = popup_taking_keys()) {
        send_message(grab, WM_KEYDOWN, static_cast<Wparam>(vk));
        return;
    }
    if (vk == VK_MENU) return;
    if (is_dialog(top)) {
        press_dialog_key(top, vk, modifiers);
        return;
    }
    close_tips();
    const held_modifiers held_keys(modifiers);
    const Hwnd f = focus();
    if (f && top_level_of(f) == top && is_effectively_enabled(f)) hand_on(f, vk, modifiers);
}

}  // namespace ui

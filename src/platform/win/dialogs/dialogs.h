// Dialogs from in-memory templates: modeless creation, modal runs that ask the user agent
// for steps, the end of a run, dialog units, and the dialog keyboard that the platform's
// dialog manager provides (Tab order, marked letters, the default button, page keys).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/core/window_system.h"
#include "platform/win/dialogs/dialog_template.h"

namespace ui {

// Creates the dialog and its controls, sends WM_SETFONT to each, then WM_INITDIALOG
// (wparam: the first tab-stop control; lparam: init_param); shows it when its style says
// WS_VISIBLE. 0 when the template is unreadable or a window could not be made.
Hwnd create_dialog_indirect(const uint8_t* bytes, size_t size, Hwnd parent, window_handler* handler = nullptr,
                            Lparam init_param = 0);
// Runs the dialog modally: the owner is disabled, the loop plays the user agent's steps
// and ends with end_dialog; the window is destroyed before the answer. -1 when it could
// not be created.
int dialog_box_indirect(const uint8_t* bytes, size_t size, Hwnd owner, window_handler* handler = nullptr,
                        Lparam init_param = 0);
bool end_dialog(Hwnd dlg, int result);
bool is_dialog(Hwnd hwnd);
bool dialog_ended(Hwnd dlg);
int dialog_result(Hwnd dlg);
int modal_depth();  // modal runs on the stack

base_units dialog_base_units(Hwnd dlg);
Rect map_dialog_rect(Hwnd dlg, const Rect& units);  // MapDialogRect

// A key pressed while the top-level window `top` is active: the one road of every key, the
// person's on the desktop and a script's. An open menu (popup_taking_keys) takes it first;
// else a dialog answers it first (press_dialog_key); any other window's focus gets it.
void press_key(Hwnd top, int vk, unsigned modifiers = no_modifier);
// The dialog manager's answer to one key press in a dialog (IsDialogMessage): the dialog's
// own keys (Tab, marked letters with Alt, Enter, Escape, the page keys, arrows within a
// group) before the control with the focus sees them; the other keys, with the control
// character they make, go to that control. The modifiers are held down meanwhile.
void press_dialog_key(Hwnd dlg, int vk, unsigned modifiers = no_modifier);
// The dialog's controls in tab order, those that are shown and enabled: its children, with
// the children of a control parent (a control built of controls, a dialog inside it) in
// that parent's place.
std::vector<Hwnd> dialog_controls(Hwnd dlg);
// From the control that is or holds `from` (or from the start when none does).
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd from, bool previous);
Hwnd next_dlg_group_item(Hwnd dlg, Hwnd from, bool previous);
// The focus to a control of a dialog, its whole text selected where it is an edit field.
void focus_dialog_control(Hwnd control);
bool check_radio_button(Hwnd dlg, int first_id, int last_id, int check_id);

}  // namespace ui

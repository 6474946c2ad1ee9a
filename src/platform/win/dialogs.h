// Dialogs from in-memory templates: modeless creation, modal runs that ask the user agent
// for steps, the end of a run, dialog units, and the small dialog keyboard (Enter, Escape,
// Tab, arrows within a group) that the platform's dialog manager provides.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/window_system.h"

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

// The dialog manager's answer to one key press in a dialog (IsDialogMessage).
void press_dialog_key(Hwnd dlg, int vk, bool shift = false);
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd from, bool previous);
Hwnd next_dlg_group_item(Hwnd dlg, Hwnd from, bool previous);
bool check_radio_button(Hwnd dlg, int first_id, int last_id, int check_id);

}  // namespace ui

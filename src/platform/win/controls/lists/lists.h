// The lists' family: the list box (LISTBOX) and the combo box (COMBOBOX) with its open list
// (combo_list_window.h). Internal to the window layer.
#pragma once

#include <string>

#include "platform/win/controls/controls.h"

namespace ui {

Lresult listbox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult combobox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

typing combo_user_type(Hwnd hwnd, const std::string& text);
bool list_user_pick(Hwnd hwnd, int index);
bool combo_user_pick(Hwnd hwnd, int index);

}  // namespace ui

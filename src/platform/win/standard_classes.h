// The class procedures of the standard controls and of the dialog class, and what they
// share. Internal to the window layer.
#pragma once

#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/painting.h"
#include "platform/win/window_system.h"

namespace ui {

Lresult button_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult static_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult edit_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult listbox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult combobox_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult scrollbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult progress_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult updown_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult trackbar_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult list_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult tree_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult date_time_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult html_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult tab_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult tooltip_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult dialog_class_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

typing edit_user_type(Hwnd hwnd, const std::string& text);
typing combo_user_type(Hwnd hwnd, const std::string& text);
bool list_user_pick(Hwnd hwnd, int index);
bool combo_user_pick(Hwnd hwnd, int index);
bool tab_user_pick(Hwnd hwnd, int index);

// What every standard control does with a message its class leaves alone: painting
// included.
Lresult standard_control_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

// The same for a control that paints itself with `paint` from its model.
template <class Model>
Lresult painted_control_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l,
                             void (*paint)(Hwnd, gfx::draw_context&, const Model&), const Model& m) {
    if (msg != WM_PAINT) return standard_control_proc(hwnd, msg, w, l);
    if (gfx::draw_context* dc = begin_paint(hwnd)) paint(hwnd, *dc, m);
    return 0;
}

// A mouse button pressed on a control at the message's client point: the cursor is
// there (handlers that ask where the message happened read it), and an enabled control
// takes the focus. Answers the point.
Point mouse_press(Hwnd hwnd, Lparam l);

// The controls of `ctl`'s group among `parent`'s children (from a WS_GROUP control up to
// the next one), in order.
std::vector<Hwnd> dialog_group_of(Hwnd parent, Hwnd ctl);

// Told by show_window when a dialog becomes visible.
void dialog_became_visible(Hwnd dlg);

constexpr const char* DIALOG_CLASS = "#32770";

}  // namespace ui

// The class table's standard classes, each family's given from its own files, and what
// the controls' class procedures share. Internal to the window layer.
#pragma once

#include <vector>

#include "platform/win/core/painting.h"
#include "platform/win/core/window_system.h"

namespace ui {

// The classes every process has, by family; the class table is filled from them as the
// layer starts, so it includes none of the controls.
std::vector<window_class> button_classes();          // BUTTON, STATIC
std::vector<window_class> edit_classes();            // EDIT and the rich edit
std::vector<window_class> list_classes();            // LISTBOX, COMBOBOX and the combo box's list
std::vector<window_class> view_classes();            // the list view, the tree view
std::vector<window_class> bar_classes();             // SCROLLBAR, progress bar, up-down, trackbar
std::vector<window_class> common_control_classes();  // tab control, tooltip, date-time picker, html view
std::vector<window_class> dialog_classes();          // the dialog class
std::vector<window_class> menu_classes();            // the windows of a popup menu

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

// Window services that every modal window of the library shares: the owner window, giving
// the focus back to it, moving a window back onto the screen, the modal run between the
// begin and end hooks of the table of open dialogs, and the size grip of resizable windows.
#pragma once

#include <array>
#include <string>

#include "platform/gfx/draw_context.h"
#include "platform/win/dialogs/window_object.h"
#include "platform/win/win_types.h"

// The owner of the library's modal windows (get_app_window), as the application object
// installs it in the host bridge; the foreground window before it is installed.
ui::Hwnd dialog_owner_window();

// Gives the focus to the owner window when there is one.
void restore_focus();

// The rectangle moved back inside the primary or virtual screen with a margin of one
// pixel; its size stays, and when it is larger than the screen its left and top win.
ui::Rect keep_rect_on_screen(ui::Rect r);
// Moves the window to the adjusted rectangle and repaints it.
void keep_window_on_screen(ui::Hwnd window, const ui::Rect& r);

// Runs the dialog modally between the begin and end hooks; an exception out of the run is
// reported and answers 0.
int do_modal_dialog(ui::dialog& dlg, const std::string& caller_name);

// What a size change repaints: the 19-pixel corner square, the bottom strip and the right
// strip, in the window's own coordinates. The layer repaints whole windows, so nothing
// more is kept to invalidate.
std::array<ui::Rect, 3> size_grip_strips(ui::Hwnd window);
// The grip's diagonal lines at the bottom-right corner of the window's own rectangle.
void draw_size_grip(ui::Hwnd window, gfx::draw_context& dc);
// Whether a screen point is on the grip's corner square, where a press sizes the window.
bool on_size_grip(ui::Hwnd window, ui::Point screen);

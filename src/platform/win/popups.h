// The layer's popups on one stack, in the order they opened. Tips only inform: the
// person's next key or press closes every tip before it reaches any window, as on the
// desktops. A popup is closed with
// WM_CANCELMODE, and leaves the stack when it is hidden or ends, also by itself (its time
// ran out, the mouse left its tool).
#pragma once

#include <vector>

#include "platform/win/win_types.h"

namespace ui {

enum class popup_kind { tip };

// A popup shown: on the top of the stack (also when it was on it already).
void open_popup(Hwnd popup, popup_kind kind);
// A popup hidden or ended.
void close_popup(Hwnd popup);
// The open popups, bottom to top.
std::vector<Hwnd> open_popups();

// A key or a press of the person's.
void close_tips();

}  // namespace ui

// What a person's click does in the lists, which the user agent otherwise picks from by
// name: a click on a list box's row picks that row, and a click on a drop-down combo box
// opens its entries as a menu under it and picks the one chosen.
#pragma once

#include "platform/win/win_types.h"

namespace ui::screen_detail {

// After a button press has reached `control` at a point of its client area.
void pick_by_click(Hwnd control, Point at);

}  // namespace ui::screen_detail

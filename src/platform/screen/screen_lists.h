// What a person's click does to a drop-down combo box, which the user agent otherwise picks
// from by name: its entries open as a menu under it and the one chosen is picked. A list
// box picks the row under a click itself.
#pragma once

#include "platform/win/win_types.h"

namespace ui::screen_detail {

// After a button press has reached `control`.
void pick_by_click(Hwnd control);

}  // namespace ui::screen_detail

// What a user does to a control of any kind, with the notifications a user's action sends:
// typing into an edit or an editable combo box, picking an entry of a list, a combo box or
// a tab control.
#pragma once

#include <string>

#include "platform/win/controls/controls.h"

namespace ui {

// A user's typing: replaces the whole text of an edit or an editable combo box and sends
// the change notifications. A text longer than the control's limit is refused whole (an
// edit tells its parent EN_MAXTEXT) rather than cut, so no one gets less than was typed.
typing user_type_text(Hwnd hwnd, const std::string& text);
// A user's pick of entry `index` in a list or combo box, or of a tab header, with its
// notifications.
bool user_pick_entry(Hwnd hwnd, int index);
// Entry (or tab header) index by its text (exact first, then ignoring case); -1 when none.
int find_entry(Hwnd hwnd, const std::string& text);

}  // namespace ui

// The platform message box: a modal run answered by the user agent. Owner 0 makes it
// system-modal. Each box is recorded with what it was asked, for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/win/message_box_state.h"
#include "platform/win/win_types.h"

namespace ui {

int message_box(Hwnd owner, const std::string& text, const std::string& caption, unsigned type);

const std::vector<message_box_record>& shown_message_boxes();

// The buttons of a type (ids in order) and the label of an answer id ("OK", "Yes" ...).
std::vector<int> message_box_buttons(unsigned type);
const char* button_label(int id);

}  // namespace ui

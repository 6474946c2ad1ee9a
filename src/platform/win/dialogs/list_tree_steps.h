// The user agent's steps for list views and tree views, and the lines its report shows
// for them, the date-time pickers and the html views. Internal to the window layer.
#pragma once

#include <string>

#include "platform/win/agent_step.h"
#include "platform/win/win_types.h"

namespace ui {

// Adds a row ("cell|cell|...") to a list view, or a node ("parent > child") to a tree
// view, as the host's own code would; a list view of pictures gets a plain picture for
// the row. Answers an error text, empty when done.
std::string add_view_entry(Hwnd ctl, const std::string& text);
// Clicks the row (first cell's text, or #n) or node ("parent > child") after bringing it
// into view.
std::string select_view_entry(Hwnd ctl, const step_word& entry);
// Double-clicks the selected row, list entry or node, or the middle of any other control.
std::string double_click(Hwnd ctl);
// The report line of a list view, tree view, date-time picker or html view; empty for
// other controls.
std::string describe_view(Hwnd h);

}  // namespace ui

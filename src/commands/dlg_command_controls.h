// Reaching an item's control of a dialog by its sid for the dialog commands.
#pragma once

#include <optional>
#include <string>

class cl_dialog_item;
class cl_dynamic_dialog;

// The item of the dialog with that sid, or null.
cl_dialog_item* command_control(cl_dynamic_dialog* dialog, const std::string& sid);
// The control's text; nullopt when there is no such control window.
std::optional<std::string> command_control_text(cl_dynamic_dialog* dialog, const std::string& sid);

// Driving the progress item of a dialog described in DCL: the dialog is opened when it is
// not, its caption follows the message, and the item's bar takes range and position.
#pragma once

#include <string>

enum class progress_outcome { no_dialog, not_a_progress_item, done };

// A message holding "Writing Geometry:" gives the caption "Writing Geometry"; the rest of
// it, with " - Please Wait", goes to the variable "scomm_progress_message" and the
// dialog's controls are reloaded from their variables.
progress_outcome set_dialog_progress(const std::string& dialog_name, const std::string& sid,
                                     const std::string& message, int low, int high, int position);

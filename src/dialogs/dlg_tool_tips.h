// The dialog's tooltips: one tooltip control over the windows of the items that have a
// "tool_tip", fed with the mouse messages of the dialog and of every window in it. The
// dialog answers the text requests (cl_dynamic_dialog::OnToolTipText).
#pragma once

#include <string>

#include "platform/win/win_messages.h"

class cl_dynamic_dialog;

// Makes the dialog's tooltip control and registers a tool for every shown item with a
// "tool_tip"; answers the control (0 when it could not be made).
ui::Hwnd create_dialog_tool_tips(cl_dynamic_dialog& dialog);

// Passes a mouse message of `from` (the dialog or a window inside it) to its dialog's
// tooltips; other messages are left alone.
void relay_to_dialog_tool_tips(ui::Hwnd from, unsigned msg, ui::Wparam w, ui::Lparam l);

// The first `room` bytes of a text at most, never ending inside a character.
std::string cut_to_whole_characters(const std::string& text, size_t room);

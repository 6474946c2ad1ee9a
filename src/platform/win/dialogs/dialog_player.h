// The user agent's steps in a dialog: finding a control by id or label, clicking, typing,
// checking, picking, keys; the modal loop of a dialog; and the steps a script has for
// modeless dialogs, played at the start of the next call into the library.
#pragma once

#include <functional>
#include <string>

#include "platform/win/agent/user_agent.h"
#include "platform/win/player_state.h"

namespace ui {

void set_dialog_step_rules(Hwnd dlg, dialog_step_rules rules);

// Plays agent steps until `ended` answers true; with no step left, Escape ends the run
// (and a dialog that will not close on Escape is ended with Cancel).
void run_dialog_steps(Hwnd dlg, const std::function<bool()>& ended);

// Plays one step in a dialog; answers an error text when the step does not fit.
std::string play_dialog_step(Hwnd dlg, const agent_step& step);
modal_view dialog_view(Hwnd dlg);

// Plays the script's steps for open modeless dialogs, up to a 'wait' step, a step that
// needs a modal window, or the end; nothing happens while a modal run is on the stack.
void play_modeless_steps();

// The control a step names: an unquoted number is an id, anything else a label (the text
// without '&', ignoring case); a label of a static text stands for the control after it
// when `input` is set. Searches every descendant of the dialog.
Hwnd find_step_control(Hwnd dlg, const step_word& word, bool input);

}  // namespace ui

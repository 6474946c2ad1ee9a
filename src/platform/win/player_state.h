// How the dialogs of each kind take the user agent's steps, and the modeless dialog that
// steps are being played in (dialog_player.h plays them).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/win/agent_step.h"
#include "platform/win/win_types.h"

namespace ui {

// How one kind of modal dialog adapts the steps: a message box takes 'answer' and ends on
// Escape with its default button.
struct dialog_step_rules {
    std::string kind = "dialog";
    // Plays a step the kind handles itself; answers whether it did, with `error` set on failure.
    std::function<bool(Hwnd dlg, const agent_step& step, std::string& error)> special;
    // Ends the run as the default agent's Escape does.
    std::function<void(Hwnd dlg)> escape;
    std::function<std::string(int result)> answer_text;
};

namespace detail {

struct player_state {
    std::map<Hwnd, dialog_step_rules> rules;
    Hwnd modeless_target = 0;
    bool playing_modeless = false;
};

}  // namespace detail
}  // namespace ui

// The common loop of every modal run: ask the user agent for a step, play it, until the
// run has ended. When the agent has no step the run takes its default answer (a user
// pressing Escape), so no run ever waits for input that cannot come.
#pragma once

#include <string>

#include "platform/win/agent/user_agent.h"

namespace ui {

class modal_player {
public:
    virtual ~modal_player() = default;
    virtual modal_view view() const = 0;
    // Work that a real message loop would do before it waits (posted messages, timers).
    virtual void idle() {}
    // Plays one step; answers an error text when the step does not fit this run.
    virtual std::string play(const agent_step& step) = 0;
    // Ends the run as Escape would.
    virtual void play_default() = 0;
    virtual bool ended() const = 0;
    virtual std::string answer_text() const = 0;
};

void run_modal_steps(modal_player& player);

// A modal run on the stack for its whole life (a dialog's, a chooser's, a popup menu's):
// modal_depth() counts it, and the user agent hears when the last one has ended.
class modal_depth_scope {
public:
    modal_depth_scope();
    ~modal_depth_scope();
    modal_depth_scope(const modal_depth_scope&) = delete;
    modal_depth_scope& operator=(const modal_depth_scope&) = delete;
};

// The error text for a step that a run of this kind cannot play.
std::string step_does_not_fit(const agent_step& step, const modal_view& view);

}  // namespace ui

/*
 * Drives every modal run through the user agent. run_modal_steps loops: idle, check whether the
 * run has ended, ask for a step, play it. modal_depth_scope counts nested runs in the layer
 * context and tells the agent when the outermost one has ended.
 */
#include "platform/win/dialogs/modal_run.h"

#include <cstdlib>

#include "platform/win/core/timers.h"
#include "platform/win/layer_context.h"

namespace ui {

void run_modal_steps(modal_player& player) {
    for (;;) {
        player.idle();
        if (player.ended()) return;
        modal_view shown = player.view();
        user_agent& agent = current_user_agent();
        std::optional<agent_step> step = agent.next_step(shown);
        if (!step) {
            player.play_default();
            agent.answered(shown, player.answer_text(), false);
            return;
        }
        // 'advance' only moves the clock; the loop goes back to idle so timers that came due fire
        // before the next step is asked for. A non-numeric argument reads as 0.
        if (step->verb == step_verb::advance) {
            advance_clock(std::atoi(step->arg(0).c_str()));
            continue;
        }
        std::string error = player.play(*step);
        if (!error.empty()) agent.step_failed(*step, error);
        else if (player.ended()) agent.answered(shown, player.answer_text(), true);
    }
}

modal_depth_scope::modal_depth_scope() { ++detail::layer().modal_depth; }

modal_depth_scope::~modal_depth_scope() {
    if (--detail::layer().modal_depth == 0) current_user_agent().modal_runs_ended();
}

std::string step_does_not_fit(const agent_step& step, const modal_view& view) {
    return std::string("'") + verb_name(step.verb) + "' does not apply to the " + view.kind + " \"" + view.title +
           "\"";
}

}  // namespace ui

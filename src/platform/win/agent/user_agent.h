// The user agent: whoever answers modal windows in a headless process. Every modal run
// (dialog, message box, chooser, popup menu) asks it for the next step when nothing is
// queued. The default agent has no steps, so each run ends as a user pressing Escape
// would end it, and the agent writes what was shown to standard error. A scripted agent
// plays a text script (docs/user-agent-script.md); a process names one with
// LUMIVANE_USER_SCRIPT, tests install one from C++.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/agent_state.h"
#include "platform/win/agent_step.h"
#include "platform/win/win_types.h"

namespace ui {

struct tracked_menu_record;

// What a modal run shows: enough for an agent to choose a step and for a person to read.
struct modal_view {
    std::string kind;  // "message box", "dialog", "open file", "save file", "folder", "colour", "menu"
    Hwnd window = 0;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // button labels, or menu entries
    const tracked_menu_record* menu = nullptr;  // an open popup menu: its entries and where it opens
};

class user_agent {
public:
    virtual ~user_agent() = default;
    // The next step for the run showing `view`; none: the run ends as Escape would end it.
    virtual std::optional<agent_step> next_step(const modal_view& view) = 0;
    // A step that did not fit the run; the agent decides whether to go on.
    virtual void step_failed(const agent_step& step, const std::string& message) = 0;
    // How the run ended; `by_step` is false when it ended by the default answer.
    virtual void answered(const modal_view& view, const std::string& answer, bool by_step) = 0;
    // Steps outside any modal run (for modeless windows): the next one without taking it.
    virtual const agent_step* peek_step() const { return nullptr; }
    virtual void take_step() {}
    // The last modal run on the stack has ended: the host's loop between calls is in
    // charge of the windows again.
    virtual void modal_runs_ended() {}
};

// No steps; writes every run and its answer to the agent output.
class default_agent : public user_agent {
public:
    std::optional<agent_step> next_step(const modal_view&) override { return std::nullopt; }
    void step_failed(const agent_step& step, const std::string& message) override;
    void answered(const modal_view& view, const std::string& answer, bool by_step) override;
};

// The agent in charge: the installed one, else the script named by LUMIVANE_USER_SCRIPT
// (read on first use), else the default agent.
user_agent& current_user_agent();
// Installs an agent; an empty pointer goes back to the default agent.
void install_user_agent(std::shared_ptr<user_agent> agent);

// Where agents write what they report (standard error unless a test installs a sink).
void agent_output(const std::string& text);
void set_agent_output(agent_sink sink);  // empty: standard error again

// The report of one finished run, as the default agent writes it.
std::string describe_run(const modal_view& view, const std::string& answer, const std::string& how);

}  // namespace ui

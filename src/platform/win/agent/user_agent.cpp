/*
 * Keeps the agent in charge and the output sink in the layer's agent_state, so all calls share one
 * state. current_user_agent picks, in order: an installed agent, the script named by
 * LUMIVANE_USER_SCRIPT (read at most once), or a default agent made on first need.
 * install_user_agent marks the environment as read, so a later lookup never replaces what a test
 * installed. Reports go to the sink when one is set, else to standard error.
 */
#include "platform/win/agent/user_agent.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/agent/user_script.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

using detail::agent_state;

agent_state& state() { return detail::layer().agent; }

// A script named by the environment is read once, on the first question to the agent.
void read_environment_script(agent_state& s) {
    // Set before reading, so a script that fails to load is reported once and not retried on each
    // question; the default agent answers instead.
    s.environment_read = true;
    const char* path = std::getenv("LUMIVANE_USER_SCRIPT");
    if (!path || !*path) return;
    try {
        s.installed = load_user_script_file(path);
    } catch (const script_error& e) {
        agent_output(std::string("lumivane user agent: ") + e.what() + "; the default agent answers instead\n");
    }
}

}  // namespace

user_agent& current_user_agent() {
    agent_state& s = state();
    if (!s.installed && !s.environment_read) read_environment_script(s);
    if (s.installed) return *s.installed;
    if (!s.fallback) s.fallback = std::make_shared<default_agent>();
    return *s.fallback;
}

void install_user_agent(std::shared_ptr<user_agent> agent) {
    state().installed = std::move(agent);
    state().environment_read = true;
}

void agent_output(const std::string& text) {
    if (state().sink) {
        state().sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void set_agent_output(agent_sink sink) { state().sink = std::move(sink); }

// Each line of the view's text follows the heading, indented by four spaces, with a trailing
// carriage return dropped. A final newline adds no empty line: "a\n" gives one line.
std::string describe_run(const modal_view& view, const std::string& answer, const std::string& how) {
    std::string out = "lumivane user agent: " + view.kind + " \"" + view.title + "\"";
    for (const std::string& b : view.buttons) out += " [" + b + "]";
    out += " -> " + answer + " (" + how + ")\n";
    size_t start = 0;
    while (start < view.text.size()) {
        size_t end = view.text.find('\n', start);
        if (end == std::string::npos) end = view.text.size();
        std::string line = view.text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += "    " + line + "\n";
        start = end + 1;
    }
    return out;
}

void default_agent::step_failed(const agent_step&, const std::string& message) {
    agent_output("lumivane user agent: " + message + "\n");
}

void default_agent::answered(const modal_view& view, const std::string& answer, bool by_step) {
    agent_output(describe_run(view, answer, by_step ? "step" : "default answer"));
}

}  // namespace ui

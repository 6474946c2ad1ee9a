// The user agent in charge and where agents write what they report (user_agent.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

class user_agent;

// Where agents write what they report (standard error unless a test installs a sink).
using agent_sink = std::function<void(const std::string& text)>;

namespace detail {

struct agent_state {
    std::shared_ptr<user_agent> installed;
    bool environment_read = false;
    std::shared_ptr<user_agent> fallback;  // the default agent, made when first needed
    agent_sink sink;
};

}  // namespace detail
}  // namespace ui

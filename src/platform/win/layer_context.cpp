#include "platform/win/layer_context.h"

#include <utility>

#include "platform/win/state_reset.h"

namespace ui {
namespace detail {
namespace {

std::unique_ptr<layer_context>& current() {
    static std::unique_ptr<layer_context> context = std::make_unique<layer_context>();
    return context;
}

}  // namespace

layer_context& layer() { return *current(); }

}  // namespace detail

void reset() {
    // The windows' last messages still reach the old state.
    detail::destroy_top_level_windows();
    auto fresh = std::make_unique<detail::layer_context>();
    fresh->next = detail::layer().next;
    fresh->hooks = detail::layer().hooks;
    // The script the environment names is the process's own; after a reset the default
    // agent answers until a test installs one.
    fresh->agent.environment_read = true;
    // The old state goes only once the new one is in place, so whatever its destruction
    // reaches finds a whole layer.
    std::unique_ptr<detail::layer_context> old = std::exchange(detail::current(), std::move(fresh));
}

}  // namespace ui

#include "platform/win/state_reset.h"

#include "platform/win/user_agent.h"

namespace ui {

void reset() {
    detail::reset_message_boxes();
    detail::reset_clipboard();
    detail::reset_choosers();
    detail::reset_clock();
    install_user_agent(nullptr);
    set_agent_output({});
}

}  // namespace ui

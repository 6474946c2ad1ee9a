/*
 * Resets each part of the window layer's state in turn, windows first, then clears the installed
 * user agent and its output.
 */
#include "platform/win/state_reset.h"

#include "platform/win/user_agent.h"

namespace ui {

void reset() {
    detail::reset_windows();
    detail::reset_dialog_players();
    detail::reset_message_boxes();
    detail::reset_clipboard();
    detail::reset_choosers();
    detail::reset_clock();
    detail::reset_metrics();
    detail::reset_fonts();
    detail::reset_gdi_objects();
    detail::reset_mouse();
    detail::reset_menus();
    detail::reset_drops();
    install_user_agent(nullptr);
    set_agent_output({});
}

}  // namespace ui

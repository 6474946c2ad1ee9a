/*
 * Sends WM_HELP with a HELPINFO about a window, and keeps a record of each request that reaches
 * the framework's help in the layer's list, writing a line for it through the user agent.
 */
#include "platform/win/dialogs/help_requests.h"

#include "platform/win/agent/user_agent.h"
#include "platform/win/core/window_system.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_messages.h"

namespace ui {

Lresult send_help_request(Hwnd hwnd, Point screen) {
    // A window that no longer exists gets no message and the answer is 0; info lives on the stack,
    // so its pointer holds only during the send.
    if (!is_window(hwnd)) return 0;
    HELPINFO info;
    info.iCtrlId = control_id(hwnd);
    info.hItemHandle = hwnd;
    info.MousePos = screen;
    return send_message(hwnd, WM_HELP, 0, reinterpret_cast<Lparam>(&info));
}

void show_framework_help(Hwnd hwnd) {
    const Hwnd top = is_window(hwnd) ? top_level_of(hwnd) : 0;
    const std::string title = top ? window_text(top) : std::string();
    detail::layer().help_requests.push_back({hwnd, title});
    agent_output("lumivane user agent: help asked for \"" + title + "\": there are no help files\n");
}

const std::vector<help_request_record>& help_requests() { return detail::layer().help_requests; }

}  // namespace ui

// Wipes the window layer's state between tests: windows, queues, timers, clipboard,
// records of modal runs, input state and metrics, and the installed user agent.
#pragma once

namespace ui {

void reset();

namespace detail {
void reset_message_boxes();
void reset_clipboard();
void reset_choosers();
void reset_clock();
}  // namespace detail

}  // namespace ui

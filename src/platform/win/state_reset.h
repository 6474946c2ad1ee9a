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
void reset_metrics();
void reset_windows();
void reset_fonts();
void reset_dialog_players();
void reset_gdi_objects();
void reset_mouse();
void reset_menus();
void reset_drops();
}  // namespace detail

}  // namespace ui

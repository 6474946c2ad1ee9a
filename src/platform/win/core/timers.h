// The virtual clock. Time moves only when a test or a script step advances it; as it
// passes, due timers send WM_TIMER and resting mouse tracking sends WM_MOUSEHOVER, in
// order of their due time.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace ui {

int64_t clock_ms();
void advance_clock(int ms);

// SetTimer / KillTimer: a timer of the same window and id is replaced; answers the id.
unsigned set_timer(Hwnd hwnd, unsigned id, unsigned elapse_ms);
bool kill_timer(Hwnd hwnd, unsigned id);
// When the window's timer next fires; the largest value when it has no such timer.
int64_t timer_due(Hwnd hwnd, unsigned id);
// When the clock next has something to do (a timer, a hover notice, and so a tooltip that
// shows or pops); the largest value when nothing is due. A wait may sleep until then.
int64_t next_due();

}  // namespace ui

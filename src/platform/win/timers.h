// The virtual clock. Time moves only when a test or a script step advances it, and due
// timers fire in order of their due time as it passes.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace ui {

int64_t clock_ms();
void advance_clock(int ms);

}  // namespace ui

// The layer's virtual clock and the timers that fire on it (timers.h reads and moves it).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win/win_types.h"

namespace ui::detail {

struct timer_rec {
    Hwnd hwnd;
    unsigned id;
    unsigned period;
    int64_t due;
    uint64_t order;
};

struct clock_state {
    int64_t now = 0;
    std::vector<timer_rec> timers;
    uint64_t next_order = 0;
    std::optional<int64_t> local_origin;  // local time in ms since 1970 at clock 0
};

}  // namespace ui::detail

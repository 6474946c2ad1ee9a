/*
 * Keeps the virtual clock as a millisecond count in a function-local static, moved forward by
 * advance_clock and zeroed by reset_clock.
 */
#include "platform/win/timers.h"

#include "platform/win/state_reset.h"

namespace ui {
namespace {

struct clock_state {
    int64_t now = 0;
};

clock_state& clock() {
    static clock_state c;
    return c;
}

}  // namespace

int64_t clock_ms() { return clock().now; }

void advance_clock(int ms) {
    // Zero or negative steps are ignored, so the clock never runs back.
    if (ms > 0) clock().now += ms;
}

namespace detail {
void reset_clock() { clock() = clock_state{}; }
}  // namespace detail

}  // namespace ui

/*
 * Keeps one timer record per window and id in the layer's clock state, beside a virtual time
 * counter that only advance_clock moves. set_timer stamps each record with a due time and a rising
 * order number. next_timer drops timers of windows that are gone and picks the earliest due,
 * breaking ties by that order. advance_clock takes turns between these timers and the mouse code's
 * hover notices, firing whichever is due first until the target time is passed.
 */
#include "platform/win/core/timers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/win/core/mouse.h"
#include "platform/win/layer_context.h"
#include "platform/win/core/window_system.h"

namespace ui {
namespace {

// Periods shorter than this are raised to it, so a zero period cannot make advance_clock fire
// again and again without time passing.
constexpr unsigned shortest_timer_ms = 10;  // USER_TIMER_MINIMUM

using detail::clock_state;
using timer = detail::timer_rec;

clock_state& clock() { return detail::layer().clock; }

std::vector<timer>::iterator find_timer(Hwnd hwnd, unsigned id) {
    auto& t = clock().timers;
    return std::find_if(t.begin(), t.end(), [&](const timer& x) { return x.hwnd == hwnd && x.id == id; });
}

}  // namespace

int64_t clock_ms() { return clock().now; }

unsigned set_timer(Hwnd hwnd, unsigned id, unsigned elapse_ms) {
    if (!is_window(hwnd)) return 0;
    unsigned period = std::max(elapse_ms, shortest_timer_ms);
    clock_state& c = clock();
    auto it = find_timer(hwnd, id);
    // Replacing a timer restarts its period from now and gives it a fresh order, so among timers
    // due at the same moment it fires after those set before it.
    timer t{hwnd, id, period, c.now + period, c.next_order++};
    if (it != c.timers.end()) *it = t;
    else c.timers.push_back(t);
    // An id of 0 answers 1 so that success is never 0, but the timer is still stored and found
    // under id 0.
    return id ? id : 1;
}

bool kill_timer(Hwnd hwnd, unsigned id) {
    auto it = find_timer(hwnd, id);
    if (it == clock().timers.end()) return false;
    clock().timers.erase(it);
    return true;
}

int64_t timer_due(Hwnd hwnd, unsigned id) {
    auto it = find_timer(hwnd, id);
    return it == clock().timers.end() ? std::numeric_limits<int64_t>::max() : it->due;
}

namespace {

// The timer that fires next, the one set first among those due together; timers of
// windows that are gone are dropped on the way.
std::vector<timer>::iterator next_timer() {
    clock_state& c = clock();
    c.timers.erase(std::remove_if(c.timers.begin(), c.timers.end(), [](const timer& t) { return !is_window(t.hwnd); }),
                   c.timers.end());
    return std::min_element(c.timers.begin(), c.timers.end(), [](const timer& a, const timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

}  // namespace

int64_t next_due() {
    auto next = next_timer();
    return std::min(next == clock().timers.end() ? std::numeric_limits<int64_t>::max() : next->due, next_hover_due());
}

void advance_clock(int ms) {
    clock_state& c = clock();
    if (ms <= 0) return;
    int64_t target = c.now + ms;
    for (;;) {
        auto next = next_timer();
        // With no timer left, a due time past the target lets the hover notice alone decide
        // whether the loop goes on.
        int64_t timer_due = next == c.timers.end() ? target + 1 : next->due;
        int64_t hover_due = next_hover_due();
        int64_t due = std::min(timer_due, hover_due);
        if (due > target) break;
        // The clock never goes back: a timer already overdue fires at the current time.
        c.now = std::max(c.now, due);
        // On a tie the hover notice goes before the timer.
        if (hover_due <= timer_due) {
            fire_due_hover(c.now);
            continue;
        }
        Hwnd hwnd = next->hwnd;
        unsigned id = next->id;
        // The next due time is set before WM_TIMER goes out, and hwnd and id are copied first,
        // because the handler may kill or reset timers and so invalidate `next`. A timer fires
        // once per period passed: due 10, period 10, advancing 35 from 0 fires it at 10, 20 and
        // 30.
        next->due += next->period;
        send_message(hwnd, WM_TIMER, id);
    }
    // The clock ends exactly at the target, even when nothing was due.
    c.now = target;
}

}  // namespace ui

// The progress bar (msctls_progress32): a range, 0 to 100 at first, and a position kept
// inside it. PBS_SMOOTH draws one bar, otherwise the bar is drawn in blocks.
#include <algorithm>

#include "platform/win/controls/bars/bars.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// The range starts as 0 to 100 and the position at 0.
struct progress_model : detail::class_data {
    int low = 0, high = 100, pos = 0;
};

// The bounds are ordered before clamping, so a range set high-to-low still keeps the position
// between its two ends.
int clamp_pos(const progress_model& m, int pos) { return std::clamp(pos, std::min(m.low, m.high), std::max(m.low, m.high)); }

Lresult set_range(progress_model& m, int low, int high) {
    // The old range comes back packed, low in the low word and high in the high word.
    const Lresult previous = static_cast<Lresult>(make_lparam(m.low, m.high));
    m.low = low;
    m.high = high;
    // Narrowing the range pulls the position inside it, e.g. range 0–50 moves position 80 to 50.
    m.pos = clamp_pos(m, m.pos);
    return previous;
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const progress_model& m) {
    const Rect r = client_rect(hwnd);
    dc.fill_rect(r, sys_color(COLOR_BTNFACE));
    // A range set high-to-low or empty draws nothing but the background.
    if (m.high <= m.low) return;
    const bool vertical = (window_style(hwnd) & PBS_VERTICAL) != 0;
    const int span = vertical ? r.height() : r.width();
    // The filled length is the position's share of the range, computed in 64 bits so large ranges
    // do not overflow; range 0–100, position 25 and a 200-pixel bar give 50.
    const int filled = static_cast<int>(static_cast<int64_t>(m.pos - m.low) * span / (int64_t{m.high} - m.low));
    const Rect bar = vertical ? Rect{r.left, r.bottom - filled, r.right, r.bottom} : Rect{r.left, r.top, r.left + filled, r.bottom};
    if (window_style(hwnd) & PBS_SMOOTH) {
        dc.fill_rect(bar, sys_color(COLOR_HIGHLIGHT));
        return;
    }
    // Blocks two thirds as long as the bar is thick, with a gap of two pixels.
    const int block = std::max(2, (vertical ? r.width() : r.height()) * 2 / 3);
    // Each step covers one block and its 2-pixel gap, e.g. 15 pixels thick gives blocks of 10
    // every 12 pixels, the last one cut at the filled end.
    for (int at = 0; at < filled; at += block + 2) {
        const int end = std::min(filled, at + block);
        dc.fill_rect(vertical ? Rect{r.left, r.bottom - end, r.right, r.bottom - at}
                              : Rect{r.left + at, r.top, r.left + end, r.bottom},
                     sys_color(COLOR_HIGHLIGHT));
    }
}

}  // namespace

Lresult progress_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    progress_model& m = control_model<progress_model>(hwnd);
    switch (msg) {
    case PBM_SETRANGE:
        // PBM_SETRANGE carries both bounds as 16-bit words, so they arrive as 0 to 65535;
        // PBM_SETRANGE32 takes full ints from w and l.
        return set_range(m, static_cast<int>(low_word(static_cast<uintptr_t>(l))),
                         static_cast<int>(high_word(static_cast<uintptr_t>(l))));
    case PBM_SETRANGE32: return set_range(m, static_cast<int>(static_cast<intptr_t>(w)), static_cast<int>(l));
    case PBM_GETRANGE: {
        // The PBRANGE is filled only when l is non-null; a nonzero w asks for the low bound, zero
        // for the high one.
        if (auto* range = reinterpret_cast<PBRANGE*>(l)) *range = {m.low, m.high};
        return w ? m.low : m.high;
    }
    case PBM_SETPOS: {
        const int previous = m.pos;
        m.pos = clamp_pos(m, static_cast<int>(static_cast<intptr_t>(w)));
        return previous;
    }
    case PBM_GETPOS: return m.pos;
    default: return painted_control_proc(hwnd, msg, w, l, paint, m);
    }
}

}  // namespace ui

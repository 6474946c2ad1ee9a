// The local time of the layer and the date-time picker: its value starts at the local
// time; a date shows a drop-down button, a time up-down arrows.
#include <ctime>

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/date_time_picker.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"
#include "platform/win/core/timers.h"
#include "platform/win/layer_context.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

constexpr int64_t ms_per_day = 86400000;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day falls last in the
    // shifted year.
    y -= m <= 2;
    // Floor division, so negative years land in the correct 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked check: year 1970, month 3, day 1 gives era 4, yoe 370, doy 0, doe 135139. That yields
    // 584388 + 135139 - 719468 = 59, which is 31 days of January plus 28 of February.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

SYSTEMTIME civil_from_ms(int64_t ms) {
    // Splits by floor rather than truncation. ms -1 becomes day -1 with rest 86399999, the last
    // millisecond before the epoch. wDayOfWeek is then (-1 + 11) % 7 = 3, a Wednesday.
    int64_t days = ms / ms_per_day, rest = ms % ms_per_day;
    if (rest < 0) {
        rest += ms_per_day;
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    SYSTEMTIME t;
    // Adds back the year taken in the March-based count for January and February.
    t.wYear = static_cast<uint16_t>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
    t.wMonth = static_cast<uint16_t>(m);
    t.wDay = static_cast<uint16_t>(d);
    t.wDayOfWeek = static_cast<uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.wHour = static_cast<uint16_t>(rest / 3600000);
    t.wMinute = static_cast<uint16_t>(rest / 60000 % 60);
    t.wSecond = static_cast<uint16_t>(rest / 1000 % 60);
    t.wMilliseconds = static_cast<uint16_t>(rest % 1000);
    return t;
}

int64_t ms_from_civil(const SYSTEMTIME& t) {
    // wDayOfWeek is ignored, so any value there gives the same result.
    return days_from_civil(t.wYear, t.wMonth, t.wDay) * ms_per_day + t.wHour * int64_t{3600000} +
           t.wMinute * int64_t{60000} + t.wSecond * int64_t{1000} + t.wMilliseconds;
}

int64_t machine_local_ms() {
    // The machine's local wall time is counted as if it were UTC milliseconds. Seconds are the
    // finest unit; wMilliseconds stays 0.
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(parts.tm_year + 1900);
    t.wMonth = static_cast<uint16_t>(parts.tm_mon + 1);
    t.wDay = static_cast<uint16_t>(parts.tm_mday);
    t.wHour = static_cast<uint16_t>(parts.tm_hour);
    t.wMinute = static_cast<uint16_t>(parts.tm_min);
    t.wSecond = static_cast<uint16_t>(parts.tm_sec);
    return ms_from_civil(t);
}

bool valid_time(const SYSTEMTIME& t) {
    // The day is checked only against 31, whatever the month; ms_from_civil later carries an
    // overflow into the next month.
    return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wHour < 24 && t.wMinute < 60 &&
           t.wSecond < 60 && t.wMilliseconds < 1000 && t.wYear >= 1601 && t.wYear <= 30827;
}

struct picker_model : detail::class_data {
    bool set = false;
    SYSTEMTIME value;
};

// The value is first filled from local_time when any message or date_time_text first reaches the
// picker.
picker_model& model(Hwnd hwnd) {
    picker_model& m = control_model<picker_model>(hwnd);
    if (!m.set) {
        m.value = local_time();
        m.set = true;
    }
    return m;
}

const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Pads to two digits: 5 gives "05", 12 gives "12".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string format(uint32_t style, const SYSTEMTIME& t) {
    // DTS_TIMEFORMAT includes the DTS_UPDOWN bit, so the whole pattern must match; DTS_UPDOWN
    // alone still gives a date.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        // Hour 0 shows as 12 AM, 12 as 12 PM, 13 as 1 PM.
        const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
        return std::to_string(hour12) + ":" + two_digits(t.wMinute) + ":" + two_digits(t.wSecond) +
               (t.wHour < 12 ? " AM" : " PM");
    }
    if (style & DTS_LONGDATEFORMAT)
        return std::string(day_names[t.wDayOfWeek % 7]) + ", " + month_names[(t.wMonth + 11) % 12] + " " +
               std::to_string(t.wDay) + ", " + std::to_string(t.wYear);
    // The short date is numbers without padding, month first.
    return std::to_string(t.wMonth) + "/" + std::to_string(t.wDay) + "/" + std::to_string(t.wYear);
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const picker_model& m) {
    const Rect r = client_rect(hwnd);
    const bool enabled = is_effectively_enabled(hwnd);
    dc.fill_rect(r, prepare_control_colors(hwnd, dc, WM_CTLCOLOREDIT, sys_color(enabled ? COLOR_WINDOW : COLOR_BTNFACE)));
    // The button at the right is one vertical scroll bar wide, and the text takes the rest less 2
    // pixels on each side.
    const int button = get_system_metrics(SM_CXVSCROLL);
    Rect text{r.left + 2, r.top, r.right - button - 2, r.bottom};
    dc.draw_text(text, format(window_style(hwnd), m.value), gfx::DT_NOPREFIX | gfx::DT_SINGLELINE | gfx::DT_VCENTER);
    if (focus() == hwnd) dc.focus_rect(text.inflate(0, -2));
    const Rect box{r.right - button, r.top, r.right, r.bottom};
    const Color arrow = sys_color(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if (window_style(hwnd) & DTS_UPDOWN) {
        const int mid = (box.top + box.bottom) / 2;
        for (const Rect half : {Rect{box.left, box.top, box.right, mid}, Rect{box.left, mid, box.right, box.bottom}}) {
            dc.fill_rect(half, sys_color(COLOR_BTNFACE));
            draw_edge(dc, half, edge::raised);
        }
        const int cx = (box.left + box.right) / 2;
        for (int i = 0; i < 3; ++i) {
            // Each arrow is three rows, 1, 3 and 5 pixels wide: the up arrow widens downward and
            // the down arrow widens upward, each near the middle of its half.
            dc.line({cx - i, (box.top + mid) / 2 - 1 + i}, {cx + i + 1, (box.top + mid) / 2 - 1 + i}, arrow);
            dc.line({cx - i, (mid + box.bottom) / 2 + 1 - i}, {cx + i + 1, (mid + box.bottom) / 2 + 1 - i}, arrow);
        }
        return;
    }
    dc.fill_rect(box, sys_color(COLOR_BTNFACE));
    draw_edge(dc, box, edge::raised);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // The drop-down arrow narrows from 8 pixels to 2 over four rows.
    for (int i = 0; i < 4; ++i) dc.line({cx - 3 + i, cy - 1 + i}, {cx + 4 - i, cy - 1 + i}, arrow);
}

}  // namespace

SYSTEMTIME local_time() {
    detail::clock_state& clock = detail::layer().clock;
    // The origin is set once, as machine time minus the virtual clock. After that, local time
    // moves only with clock.now.
    if (!clock.local_origin) clock.local_origin = machine_local_ms() - clock.now;
    return civil_from_ms(*clock.local_origin + clock.now);
}

void set_local_time(const SYSTEMTIME& now) {
    detail::clock_state& clock = detail::layer().clock;
    // Replaces the origin, so later answers start at now and advance with the virtual clock.
    clock.local_origin = ms_from_civil(now) - clock.now;
}

Lresult date_time_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    switch (msg) {
    case DTM_GETSYSTEMTIME:
        if (auto* out = reinterpret_cast<SYSTEMTIME*>(l)) *out = model(hwnd).value;
        // A null out pointer is skipped, and GDT_VALID is returned anyway.
        return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
        const auto* in = reinterpret_cast<const SYSTEMTIME*>(l);
        if (!in || !valid_time(*in)) return 0;
        // The round trip fills wDayOfWeek and rolls overflowing days on: day 31 of month 2 in a
        // common year becomes day 3 of month 3.
        model(hwnd).value = civil_from_ms(ms_from_civil(*in));
        return 1;
    }
    default: return painted_control_proc(hwnd, msg, w, l, paint, model(hwnd));
    }
}

// A handle that is not a window gives an empty string.
std::string date_time_text(Hwnd hwnd) { return is_window(hwnd) ? format(window_style(hwnd), model(hwnd).value) : std::string(); }

}  // namespace ui

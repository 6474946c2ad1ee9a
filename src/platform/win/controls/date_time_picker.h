// The date-time picker (SysDateTimePick32) and the local time it starts at. The local time
// follows the layer's virtual clock from an origin: the machine's local time when first
// asked, or the time a test fixes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/core/window_system.h"

namespace ui {

constexpr const char* DATETIMEPICK_CLASS = "SysDateTimePick32";

struct SYSTEMTIME {
    uint16_t wYear = 1601, wMonth = 1, wDayOfWeek = 1, wDay = 1, wHour = 0, wMinute = 0, wSecond = 0,
             wMilliseconds = 0;
};

SYSTEMTIME local_time();
// From now on local_time() answers `now`, moving on with the virtual clock.
void set_local_time(const SYSTEMTIME& now);

constexpr uint32_t DTS_SHORTDATEFORMAT = 0x0000, DTS_UPDOWN = 0x0001, DTS_LONGDATEFORMAT = 0x0004,
                   DTS_TIMEFORMAT = 0x0009, DTS_FORMATMASK = 0x000C;
constexpr unsigned DTM_FIRST = 0x1000, DTM_GETSYSTEMTIME = DTM_FIRST + 1, DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr int GDT_VALID = 0;

// The text the picker shows: a long date ("Monday, December 14, 2026"), a short date
// ("12/14/2026") or a time ("2:05:09 PM"), by its style.
std::string date_time_text(Hwnd hwnd);

}  // namespace ui

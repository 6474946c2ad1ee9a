// The common controls of no family: the tab control, the tooltip (tooltip.h), the date-time
// picker (date_time_picker.h) and the html view (html_view.h). Internal to the window layer.
#pragma once

#include "platform/win/core/window_system.h"

namespace ui {

Lresult tab_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult tooltip_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult date_time_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);
Lresult html_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l);

bool tab_user_pick(Hwnd hwnd, int index);

}  // namespace ui

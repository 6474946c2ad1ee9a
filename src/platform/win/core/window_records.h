// The records behind window handles, shared by the files of the window system. Internal
// to the window layer.
#pragma once

#include <memory>

#include "platform/win/core/window_system.h"
#include "platform/win/window_state.h"

namespace ui::detail {

// The state, made on first use with the terminal window and the standard classes.
window_state& window_records();
std::shared_ptr<window_rec> find_window(Hwnd hwnd);
Lresult deliver_message(const std::shared_ptr<window_rec>& rec, unsigned msg, Wparam w, Lparam l);

}  // namespace ui::detail

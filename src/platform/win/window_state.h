// The records behind window handles: each window's class, text, styles, place, family and
// model, the posted messages, and focus and activation (window_records.h reaches them).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/win_messages.h"
#include "platform/win/win_types.h"
#include "platform/win/window_class.h"

namespace ui::detail {

struct destroy_batch;

struct window_rec {
    Hwnd handle = 0;
    std::string class_key;  // upper case
    class_proc proc = nullptr;
    uint32_t class_style = 0;
    std::string text;
    uint32_t style = 0, exstyle = 0;
    Rect rect;
    Rect restored;  // the rectangle before maximizing or minimizing
    Hwnd parent = 0, owner = 0;
    Hwnd kept_focus = 0;  // the focus inside a top-level window when it lost the activation
    int id = 0;
    std::vector<Hwnd> children;
    // The children again by id, so a dialog finds a control without walking its siblings.
    // Ids repeat (every label has one); within an id, handles ascend in child order, as
    // children are only ever appended and handles grow with each window made.
    std::set<std::pair<int, Hwnd>> children_by_id;
    window_handler* handler = nullptr;
    std::unique_ptr<detail::class_data> data;
    std::map<int, intptr_t> longs;
    SCROLLINFO scroll_bars[2];  // horizontal, vertical
    bool topmost = false, accepts_files = false, destroying = false, alive = true;
    bool redraw = true;  // a top-level window's picture may be out of date
    uint32_t process = 0;
    int busy = 0;
    std::shared_ptr<destroy_batch> batch;
};

// The windows of one destroy_window call, in the order their post_nc_destroy runs
// (children before parents). It waits until no message of any of them is running.
struct destroy_batch {
    std::vector<std::shared_ptr<window_rec>> windows;
};

struct posted_message {
    Hwnd hwnd;
    unsigned msg;
    Wparam w;
    Lparam l;
};

struct window_state {
    std::unordered_map<Hwnd, std::shared_ptr<window_rec>> live;
    std::vector<Hwnd> top_levels;
    std::map<std::string, window_class> classes;  // by upper-case name
    std::deque<posted_message> queue;
    Hwnd focus = 0, active = 0, foreground = 0, terminal = 0;
    message_spy spy;
    // What a control's model reads and writes for a handle that names no window.
    std::unique_ptr<class_data> orphan_data;
};

}  // namespace ui::detail

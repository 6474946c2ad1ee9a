/*
 * Simulates dropping files onto a window. drop_files stores the file list and the client point
 * under a fresh handle and sends WM_DROPFILES with it. The drag_query calls read the drop back,
 * and drag_finish forgets it.
 */
#include "platform/win/drop_files.h"

#include <map>

#include "platform/win/state_reset.h"
#include "platform/win/window_system.h"

namespace ui {
namespace {

struct drop {
    std::vector<std::string> files;
    Point at;
};

struct drop_state {
    std::map<Hdrop, drop> drops;
    Hdrop next = 0x0D000001;
};

drop_state& state() {
    static drop_state s;
    return s;
}

}  // namespace

bool drop_files(Hwnd target, const std::vector<std::string>& files, Point client_at) {
    if (!is_window(target) || !accepts_files(target)) return false;
    // Handles count up and their counter survives reset_drops, so a handle from before a reset
    // never names a later drop.
    Hdrop h = state().next++;
    state().drops[h] = {files, client_at};
    send_message(target, WM_DROPFILES, static_cast<Wparam>(h));
    return true;
}

unsigned drag_query_file(Hdrop handle, unsigned index, std::string* name) {
    auto it = state().drops.find(handle);
    if (it == state().drops.end()) return 0;
    const std::vector<std::string>& files = it->second.files;
    // An index of 0xFFFFFFFF asks for the file count. Any other index answers the name's length,
    // or 0 for an unknown handle or an out-of-range index.
    if (index == 0xFFFFFFFF) return static_cast<unsigned>(files.size());
    if (index >= files.size()) return 0;
    if (name) *name = files[index];
    return static_cast<unsigned>(files[index].size());
}

bool drag_query_point(Hdrop handle, Point* at) {
    auto it = state().drops.find(handle);
    if (it == state().drops.end() || !at) return false;
    *at = it->second.at;
    return true;
}

void drag_finish(Hdrop handle) { state().drops.erase(handle); }

namespace detail {
void reset_drops() {
    Hdrop next = state().next;
    state() = drop_state{};
    state().next = next;
}
}  // namespace detail

}  // namespace ui

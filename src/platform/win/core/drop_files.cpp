/*
 * Each drop gets a fresh handle mapped to its file list, and the target receives WM_DROPFILES
 * carrying that handle. The list stays readable through drag_query_file until drag_finish erases
 * it.
 */
#include "platform/win/core/drop_files.h"

#include <map>

#include "platform/win/core/window_system.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

std::map<Hdrop, std::vector<std::string>>& drops() { return detail::layer().drops; }

}  // namespace

bool drop_files(Hwnd target, const std::vector<std::string>& files) {
    if (!is_window(target) || !accepts_files(target)) return false;
    Hdrop h = detail::layer().next.drop++;
    drops()[h] = files;
    send_message(target, WM_DROPFILES, static_cast<Wparam>(h));
    return true;
}

unsigned drag_query_file(Hdrop handle, unsigned index, std::string* name) {
    auto it = drops().find(handle);
    if (it == drops().end()) return 0;
    const std::vector<std::string>& files = it->second;
    if (index == 0xFFFFFFFF) return static_cast<unsigned>(files.size());
    if (index >= files.size()) return 0;
    if (name) *name = files[index];
    // Answers the name's byte length, the same whether or not a name pointer is given.
    return static_cast<unsigned>(files[index].size());
}

void drag_finish(Hdrop handle) { drops().erase(handle); }

}  // namespace ui

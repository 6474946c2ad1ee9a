#include "platform/win/popups.h"

#include <algorithm>

#include "platform/win/layer_context.h"
#include "platform/win/mouse.h"
#include "platform/win/window_system.h"

namespace ui {
namespace {

std::vector<detail::popup_rec>& stack() { return detail::layer().popups; }

// Popups that were hidden or ended meanwhile are not open any more.
void drop_closed() {
    std::erase_if(stack(), [](const detail::popup_rec& p) { return !is_window(p.hwnd) || !is_window_visible(p.hwnd); });
}

// From the top down, the open popups that `closes` names; each is told to close, and
// leaves the stack whether it did or not.
template <class Pred>
void close_where(Pred closes) {
    drop_closed();
    std::vector<Hwnd> closing;
    for (auto it = stack().rbegin(); it != stack().rend(); ++it)
        if (closes(it->kind)) closing.push_back(it->hwnd);
    for (Hwnd popup : closing) {
        if (is_window(popup)) send_message(popup, WM_CANCELMODE);
        close_popup(popup);
    }
}

}  // namespace

void open_popup(Hwnd popup, popup_kind kind) {
    std::erase_if(stack(), [&](const detail::popup_rec& p) { return p.hwnd == popup; });
    if (!is_window(popup)) return;
    stack().push_back({popup, kind});
    if (kind != popup_kind::tip) set_capture(popup);
}

void close_popup(Hwnd popup) {
    std::erase_if(stack(), [&](const detail::popup_rec& p) { return p.hwnd == popup; });
    if (popup && get_capture() == popup) release_capture();
}

std::vector<Hwnd> open_popups() {
    drop_closed();
    std::vector<Hwnd> out;
    for (const detail::popup_rec& p : stack()) out.push_back(p.hwnd);
    return out;
}

Hwnd popup_taking_keys() {
    drop_closed();
    for (auto it = stack().rbegin(); it != stack().rend(); ++it)
        if (it->kind == popup_kind::menu) return it->hwnd;
    return 0;
}

void close_tips() {
    close_where([](popup_kind kind) { return kind == popup_kind::tip; });
}

void close_all_popups() {
    close_where([](popup_kind) { return true; });
}

}  // namespace ui

#include "platform/win/core/popups.h"

#include <algorithm>

#include "platform/win/core/mouse.h"
#include "platform/win/core/window_system.h"
#include "platform/win/layer_context.h"

namespace ui {
namespace {

std::vector<detail::popup_rec>& stack() { return detail::layer().popups; }

// Popups that were hidden or ended meanwhile are not open any more.
void drop_closed() {
    std::erase_if(stack(), [](const detail::popup_rec& p) { return !is_window(p.hwnd) || !is_window_visible(p.hwnd); });
}

// Closes to a level: the popups from `level` up leave the stack, the top first; those
// still shown from `told` up are told to close (whether they do or not). The capture that
// one of them held goes back to the list or menu left on top, if any.
void close_from(size_t level, size_t told) {
    const Hwnd holder = get_capture();
    bool held = false;
    while (stack().size() > level) {
        const Hwnd popup = stack().back().hwnd;
        const bool tell = stack().size() > told;
        stack().pop_back();
        held = held || popup == holder;
        if (tell && is_window(popup) && is_window_visible(popup)) send_message(popup, WM_CANCELMODE);
    }
    if (!held || get_capture() != holder) return;
    if (!stack().empty() && stack().back().kind != popup_kind::tip) set_capture(stack().back().hwnd);
    else release_capture();
}

// From the top down, the open popups that `closes` names close, each with those above it.
template <class Pred>
void close_where(Pred closes) {
    drop_closed();
    for (size_t i = stack().size(); i-- > 0;)
        if (i < stack().size() && closes(stack()[i].kind)) close_from(i, i);
}

}  // namespace

void open_popup(Hwnd popup, popup_kind kind) {
    std::erase_if(stack(), [&](const detail::popup_rec& p) { return p.hwnd == popup; });
    if (!is_window(popup)) return;
    // A list closes every popup open before it (another list, whose capture it takes); a
    // menu level stands over the level it opens from.
    if (kind == popup_kind::list) close_all_popups();
    else if (kind == popup_kind::menu) close_tips();
    stack().push_back({popup, kind});
    if (kind != popup_kind::tip) set_capture(popup);
}

void close_popup(Hwnd popup) {
    for (size_t i = 0; i < stack().size(); ++i)
        if (stack()[i].hwnd == popup) return close_from(i, i + 1);
    if (popup && get_capture() == popup) release_capture();
}

std::vector<Hwnd> open_popups() {
    drop_closed();
    std::vector<Hwnd> out;
    for (const detail::popup_rec& p : stack()) out.push_back(p.hwnd);
    return out;
}

std::optional<popup_kind> popup_kind_of(Hwnd hwnd) {
    drop_closed();
    for (const detail::popup_rec& p : stack())
        if (p.hwnd == hwnd) return p.kind;
    return std::nullopt;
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

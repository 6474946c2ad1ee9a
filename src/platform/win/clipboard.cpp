#include "platform/win/clipboard.h"

#include "platform/win/layer_context.h"

namespace ui {
namespace {

detail::clipboard_state& board() { return detail::layer().clipboard; }

}  // namespace

bool set_clipboard_text(const std::string& text) {
    if (board().busy) return false;
    // CF_TEXT ends at the first zero byte, as every reader of the clipboard sees it.
    board().text = text.substr(0, text.find('\0'));
    return true;
}

std::optional<std::string> clipboard_text() {
    if (board().busy) return std::nullopt;
    return board().text;
}

void set_clipboard_busy(bool busy) { board().busy = busy; }

}  // namespace ui

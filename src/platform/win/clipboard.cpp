#include "platform/win/clipboard.h"

#include "platform/win/state_reset.h"

namespace ui {
namespace {

struct clipboard_state {
    std::optional<std::string> text;
    bool busy = false;
};

clipboard_state& board() {
    static clipboard_state b;
    return b;
}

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

namespace detail {
void reset_clipboard() { board() = clipboard_state{}; }
}  // namespace detail

}  // namespace ui

#include "platform/win/core/clipboard.h"

#include <utility>

#include "platform/win/layer_context.h"

namespace ui {
namespace {

detail::clipboard_state& board() { return detail::layer().clipboard; }

std::shared_ptr<clipboard_backend>& backend() { return detail::layer().hooks.clipboard; }

}  // namespace

bool set_clipboard_text(const std::string& text) {
    if (board().busy) return false;
    // CF_TEXT ends at the first zero byte, as every reader of the clipboard sees it.
    const std::string kept = text.substr(0, text.find('\0'));
    if (backend()) return backend()->set_text(kept);
    board().text = kept;
    return true;
}

std::optional<std::string> clipboard_text() {
    if (board().busy) return std::nullopt;
    return backend() ? backend()->text() : board().text;
}

void set_clipboard_busy(bool busy) { board().busy = busy; }

void install_clipboard_backend(std::shared_ptr<clipboard_backend> b) { backend() = std::move(b); }

}  // namespace ui

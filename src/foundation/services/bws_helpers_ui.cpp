// The helpers that reach the window layer: the clipboard and the message box.
#include "foundation/services/bws_helpers.h"
#include "foundation/trace/bws_trace.h"
#include "platform/win/core/clipboard.h"
#include "platform/win/dialogs/message_box.h"

bool copy_to_clipboard(const std::string& text) {
    // Empty text never reaches the clipboard and counts as a failure.
    if (text.empty()) return false;
    if (!ui::set_clipboard_text(text)) {
        BWS_TRACE("copy_to_clipboard", TRACE_KIND_ERROR)(
            "%s", "Cannot copy text to clipboard - Cannot open the clipboard - perhaps another application is using "
                  "the clipboard.");
        return false;
    }
    return true;
}

// With an owner the box is modal to that window; without one, the system-modal flag is added to
// the caller's type so the box stays above other windows. Returns the box's answer.
int do_message_box(const std::string& text, const std::string& caption, unsigned type, ui::Hwnd owner) {
    if (owner) return ui::message_box(owner, text, caption, type);
    return ui::message_box(0, text, caption, type | ui::MB_SYSTEMMODAL);
}

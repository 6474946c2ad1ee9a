// The clipboard's text (CF_TEXT), kept in memory, or the desktop's clipboard where a
// backend for it is installed (the screen mode). Tests can make it busy, as when another
// program holds the clipboard open.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ui {

// What an edit control does with its selection on these messages.
constexpr unsigned WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302;

bool set_clipboard_text(const std::string& text);  // false when it failed
std::optional<std::string> clipboard_text();       // none when the clipboard holds no text
void set_clipboard_busy(bool busy);

// A clipboard that other programs share.
class clipboard_backend {
public:
    virtual ~clipboard_backend() = default;
    virtual bool set_text(const std::string& text) = 0;
    virtual std::optional<std::string> text() = 0;
};
// None: the text stays in memory again.
void install_clipboard_backend(std::shared_ptr<clipboard_backend> backend);

}  // namespace ui

// The desktop's clipboard in the screen mode, through SDL: what the library copies is
// pasted in other programs, and what they copied is read. X serves the text to others
// only while the library takes in its events, which the screen's waits do.
#pragma once

#include <optional>
#include <string>

#include "platform/win/core/clipboard.h"

namespace ui::screen_detail {

class desktop_clipboard : public clipboard_backend {
public:
    bool set_text(const std::string& text) override;
    std::optional<std::string> text() override;
};

}  // namespace ui::screen_detail

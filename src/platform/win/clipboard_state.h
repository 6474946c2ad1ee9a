// The clipboard's text kept in memory, and whether another program holds it open
// (clipboard.h reads and sets it).
#pragma once

#include <optional>
#include <string>

namespace ui::detail {

struct clipboard_state {
    std::optional<std::string> text;
    bool busy = false;
};

}  // namespace ui::detail

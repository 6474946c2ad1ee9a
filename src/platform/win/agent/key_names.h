// The keys a user-agent script presses by name (`press Escape`, `press Ctrl+PageDown`,
// `press Alt+K`, a letter or digit as itself) and the virtual keys they stand for.
#pragma once

#include <optional>
#include <string>

namespace ui {

struct named_key {
    int vk = 0;
    unsigned modifiers = 0;  // key_modifier flags (win_messages.h)
};

// A key's name, with any of "Shift+", "Ctrl+" and "Alt+" in front.
std::optional<named_key> key_from_name(const std::string& name);
// The names, for a message about a key that is none of them.
std::string key_name_list();

}  // namespace ui

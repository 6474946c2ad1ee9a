/*
 * Turns a key name from a user script into a virtual key and modifier flags. Leading Shift+, Ctrl+
 * and Alt+ are stripped in any order and case, then the rest is matched against the named keys or
 * taken as one letter or digit. key_name_list builds the text shown when a name matches none of
 * these.
 */
#include "platform/win/agent/key_names.h"

#include <cctype>

#include "platform/win/core/control_list_model.h"
#include "platform/win/win_messages.h"

namespace ui {
namespace {

struct key_entry {
    const char* name;
    int vk;
};

constexpr key_entry keys[] = {
    {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},       {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"Home", VK_HOME},     {"End", VK_END},       {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT}, {"Space", VK_SPACE},  {"F1", VK_F1},         {"F10", VK_F10},       {"Menu", VK_APPS},
    {"Alt", VK_MENU},
};

struct modifier_entry {
    const char* prefix;
    key_modifier flag;
};

constexpr modifier_entry modifier_prefixes[] = {{"Shift+", with_shift}, {"Ctrl+", with_ctrl}, {"Alt+", with_alt}};

}  // namespace

std::optional<named_key> key_from_name(const std::string& name) {
    std::string rest = name;
    unsigned modifiers = 0;
    // Repeats until a pass strips nothing, so "Shift+Ctrl+Up" and "Ctrl+Shift+Up" both work. rest
    // must stay longer than the prefix, so "Ctrl+" alone keeps its text and matches no key.
    for (bool found = true; found;) {
        found = false;
        for (const modifier_entry& m : modifier_prefixes) {
            const std::string prefix = m.prefix;
            if (rest.size() > prefix.size() && same_text_ignoring_case(rest.substr(0, prefix.size()), prefix)) {
                rest.erase(0, prefix.size());
                modifiers |= m.flag;
                found = true;
            }
        }
    }
    for (const key_entry& k : keys)
        if (same_text_ignoring_case(rest, k.name)) return named_key{k.vk, modifiers};
    // Upper-casing makes "k" and "K" name the same key.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        return named_key{std::toupper(static_cast<unsigned char>(rest[0])), modifiers};
    return std::nullopt;
}

std::string key_name_list() {
    std::string list;
    for (const key_entry& k : keys) list += std::string(k.name) + ", ";
    return list + "a letter or digit, each also with Shift+, Ctrl+ or Alt+ in front";
}

}  // namespace ui

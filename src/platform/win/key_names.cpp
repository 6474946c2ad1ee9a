/*
 * Turns a key's name into its virtual key and Shift flag. Names are looked up case-insensitively
 * in a fixed table, then tried as a single letter or digit. key_name_list lists the accepted names
 * for messages.
 */
#include "platform/win/key_names.h"

#include <cctype>

#include "platform/win/win_messages.h"
#include "platform/win/control_list_model.h"

namespace ui {
namespace {

struct key_entry {
    const char* name;
    named_key key;
};

// The first matching row wins, and key_name_list shows the rows in this order.
constexpr key_entry keys[] = {
    {"Enter", {VK_RETURN, false}}, {"Escape", {VK_ESCAPE, false}}, {"Tab", {VK_TAB, false}},
    {"Shift+Tab", {VK_TAB, true}}, {"Up", {VK_UP, false}},         {"Down", {VK_DOWN, false}},
    {"Left", {VK_LEFT, false}},    {"Right", {VK_RIGHT, false}},   {"Home", {VK_HOME, false}},
    {"End", {VK_END, false}},      {"PageUp", {VK_PRIOR, false}},  {"PageDown", {VK_NEXT, false}},
    {"Space", {VK_SPACE, false}},
    {"F1", {VK_F1, false}},        {"F10", {VK_F10, false}},       {"Shift+F10", {VK_F10, true}},
    {"Menu", {VK_APPS, false}},    {"Alt", {VK_MENU, false}},
};

}  // namespace

std::optional<named_key> key_from_name(const std::string& name) {
    for (const key_entry& k : keys)
        if (same_text_ignoring_case(name, k.name)) return k.key;
    // A single character becomes its upper-case code without Shift, e.g. "q" gives 'Q'.
    // Punctuation gets no match.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return named_key{std::toupper(static_cast<unsigned char>(name[0])), false};
    return std::nullopt;
}

std::string key_name_list() {
    std::string list;
    for (const key_entry& k : keys) list += std::string(k.name) + ", ";
    // Each table name carries its own ", ", so this tail ends the list without a trailing
    // separator.
    return list + "a letter or digit";
}

}  // namespace ui

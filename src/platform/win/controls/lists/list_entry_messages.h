// The entry requests a list box and a combo box's list answer alike (add, insert, delete,
// count, text, item data, search). Each class names them with its own message codes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/win/core/control_list_model.h"
#include "platform/win/core/window_system.h"

namespace ui {

struct list_entry_codes {
    unsigned add, insert, remove, count, text, text_length, item_data, set_item_data, find, find_exact;
    uint32_t sort_style;  // the class style that makes `add` insert in order
    int error;
};

extern const list_entry_codes listbox_entry_codes;
extern const list_entry_codes combobox_entry_codes;

// The text a list request points at; a null pointer is an empty text.
inline const char* entry_text_of(Lparam l) { return l ? reinterpret_cast<const char*>(l) : ""; }

// The answer to `msg` when it is one of the entry requests, keeping `current` on the entry
// it stood on; nothing when `msg` is another message.
std::optional<Lresult> answer_entry_request(Hwnd hwnd, entry_list& entries, int& current,
                                            const list_entry_codes& codes, unsigned msg, Wparam w, Lparam l);

}  // namespace ui

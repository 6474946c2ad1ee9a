/*
 * Answers the entry requests that list boxes and combo boxes share. One table of message codes per
 * class tells answer_entry_request which message means which request. The index comes from w and
 * the text or item data from l. The entry_list does the work, while the caller's current index is
 * shifted to stay on the same entry. Any other message comes back as nothing, so the class's own
 * handler can take it.
 */
#include "platform/win/controls/lists/list_entry_messages.h"

#include "platform/win/win_styles.h"

namespace ui {

const list_entry_codes listbox_entry_codes{
    LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT,   LB_GETTEXT, LB_GETTEXTLEN,
    LB_GETITEMDATA, LB_SETITEMDATA,  LB_FINDSTRING,   LB_FINDSTRINGEXACT,        LBS_SORT, LB_ERR};
const list_entry_codes combobox_entry_codes{
    CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT,   CB_GETLBTEXT, CB_GETLBTEXTLEN,
    CB_GETITEMDATA, CB_SETITEMDATA,  CB_FINDSTRING,   CB_FINDSTRINGEXACT,          CBS_SORT, CB_ERR};

std::optional<Lresult> answer_entry_request(Hwnd hwnd, entry_list& entries, int& current,
                                            const list_entry_codes& codes, unsigned msg, Wparam w, Lparam l) {
    // Going through intptr_t keeps an index of -1 sent in w at -1.
    int index = static_cast<int>(static_cast<intptr_t>(w));
    if (msg == codes.add) {
        int at = entries.add(entry_text_of(l), (window_style(hwnd) & codes.sort_style) != 0);
        // Adding at or before the current entry pushes it down: with current 3 and an entry added
        // at 2, current becomes 4.
        if (current >= at) ++current;
        return at;
    }
    if (msg == codes.insert) {
        int at = entries.insert(index, entry_text_of(l));
        if (at >= 0 && current >= at) ++current;
        return at < 0 ? codes.error : at;
    }
    if (msg == codes.remove) {
        int left = entries.remove(index);
        if (left < 0) return codes.error;
        // Removing the current entry leaves none current; removing one above it moves it up: with
        // current 5 and entry 2 removed, current becomes 4.
        if (current == index) current = -1;
        else if (current > index) --current;
        return left;
    }
    if (msg == codes.count) return entries.count();
    if (msg == codes.text) {
        if (!entries.valid(index)) return codes.error;
        *reinterpret_cast<std::string*>(l) = entries.at(index).text;
        return static_cast<Lresult>(entries.at(index).text.size());
    }
    if (msg == codes.text_length)
        return entries.valid(index) ? static_cast<Lresult>(entries.at(index).text.size()) : codes.error;
    if (msg == codes.item_data) return entries.valid(index) ? entries.at(index).data : codes.error;
    if (msg == codes.set_item_data) {
        if (!entries.valid(index)) return codes.error;
        entries.at(index).data = l;
        return 0;
    }
    if (msg == codes.find) return entries.find(index, entry_text_of(l), false);
    if (msg == codes.find_exact) return entries.find(index, entry_text_of(l), true);
    return std::nullopt;
}

}  // namespace ui

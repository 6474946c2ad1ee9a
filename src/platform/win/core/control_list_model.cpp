/*
 * Keeps a list control's entries in a vector and answers the indices the list messages report.
 * Sorted adds go after the last entry comparing less or equal, ignoring case. Insert and remove
 * work by position, and find scans round from after a start index.
 */
#include "platform/win/core/control_list_model.h"

#include <cctype>

namespace ui {
namespace {

int compare_ignoring_case(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // A text that is a prefix of a longer one sorts first, so "ab" comes before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool same_text_ignoring_case(const std::string& a, const std::string& b) { return compare_ignoring_case(a, b) == 0; }

int entry_list::add(const std::string& text, bool sorted) {
    size_t at = entries_.size();
    if (sorted) {
        at = 0;
        while (at < entries_.size() && compare_ignoring_case(entries_[at].text, text) <= 0) ++at;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), list_entry{text});
    return static_cast<int>(at);
}

int entry_list::insert(int index, const std::string& text) {
    if (index < 0 || index > count()) {
        // Only -1 means append; any other out-of-range index, such as 5 in a list of 3, is refused
        // with -1.
        if (index != -1) return -1;
        index = count();
    }
    entries_.insert(entries_.begin() + index, list_entry{text});
    return index;
}

int entry_list::remove(int index) {
    if (!valid(index)) return -1;
    entries_.erase(entries_.begin() + index);
    return count();
}

int entry_list::find(int start, const std::string& text, bool exact) const {
    int n = count();
    if (n == 0) return -1;
    // An out-of-range start searches from entry 0; otherwise the start entry itself is checked
    // last, after wrapping.
    int first = start < 0 || start >= n ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::string& t = entries_[static_cast<size_t>(i)].text;
        if (exact ? same_text_ignoring_case(t, text)
                  : t.size() >= text.size() && same_text_ignoring_case(t.substr(0, text.size()), text))
            return i;
    }
    return -1;
}

}  // namespace ui

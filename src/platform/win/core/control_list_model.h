// The entries of a list box or of a combo box's list: texts with item data, selection
// flags, and the sorted insertion of LBS_SORT / CBS_SORT (case-insensitive byte order,
// an equal text goes after the ones already there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct list_entry {
    std::string text;
    intptr_t data = 0;
    bool selected = false;
};

class entry_list {
public:
    int add(const std::string& text, bool sorted);
    int insert(int index, const std::string& text);  // -1: at the end
    int remove(int index);                            // answers the count left, or -1
    void clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    list_entry& at(int index) { return entries_[static_cast<size_t>(index)]; }
    const list_entry& at(int index) const { return entries_[static_cast<size_t>(index)]; }
    // Prefix or exact search, case-insensitive, starting after `start` and wrapping.
    int find(int start, const std::string& text, bool exact) const;

private:
    std::vector<list_entry> entries_;
};

bool same_text_ignoring_case(const std::string& a, const std::string& b);

}  // namespace ui

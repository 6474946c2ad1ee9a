// Where a person is in an open popup menu: the levels open (the menu, then each sub-menu
// opened from a row of the level before) and the row highlighted in each. The keys and the
// mouse move the highlight, open and close sub-menus and choose, as the platform's menu
// loop does. Used by the desktop's menu windows and by the user agent's menu steps.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/menus/menus.h"

namespace ui {

struct menu_level {
    const std::vector<menu_entry_record>* entries;
    int highlight = -1;    // the row drawn highlighted; -1 none
    int opened_from = -1;  // the row of the level before that opened this one
};

enum class menu_outcome { open, chosen, dismissed };

class menu_navigation {
public:
    explicit menu_navigation(const std::vector<menu_entry_record>& entries);

    const std::vector<menu_level>& levels() const { return levels_; }
    menu_outcome outcome() const { return outcome_; }
    unsigned chosen_id() const { return chosen_id_; }

    // A key pressed while the menu is open: Up and Down move the highlight over the rows
    // of the innermost level (not separators, round at the ends), Enter chooses or opens,
    // Right opens a sub-menu, Left closes a sub-menu, Escape closes the innermost level
    // (the menu on the first), Alt and F10 close the menu, a letter or digit chooses the
    // row it marks with '&' (one of several such rows is only highlighted, the next each time).
    void press(int vk);
    // The mouse over a row of a level (-1: over none of its rows, or off the menu, given
    // with the innermost level): the row is highlighted, separators not.
    void point_at(size_t level, int row);
    // The mouse rested on the highlighted row of a level: sub-menus of other rows close,
    // the row's own sub-menu opens.
    void settle(size_t level);
    // A click on a row: an entry is chosen, a sub-menu opens; greyed rows and separators
    // keep the menu as it is.
    void click(size_t level, int row);
    // A press away from the menu.
    void dismiss() { outcome_ = menu_outcome::dismissed; }

private:
    const menu_entry_record* highlighted() const;
    void move_highlight(int step);
    void activate(size_t level, int row, bool highlight_first);
    void open_submenu(size_t level, bool highlight_first);
    void close_after(size_t level) { levels_.resize(level + 1); }

    std::vector<menu_level> levels_;
    menu_outcome outcome_ = menu_outcome::open;
    unsigned chosen_id_ = 0;
};

}  // namespace ui

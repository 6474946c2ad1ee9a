/*
 * Keeps a stack of open menu levels. Each level points at an entry vector, holds its highlighted
 * row and records the parent row that opened it. press, point_at, settle and click change the
 * stack and the highlights. A choice or a dismissal only sets outcome_ and chosen_id_, which the
 * caller reads afterwards.
 */
#include "platform/win/menus/menu_navigation.h"

#include "platform/gfx/draw_context.h"
#include "platform/win/win_messages.h"

namespace ui {
namespace {

bool is_separator(const menu_entry_record& e) { return (e.flags & MF_SEPARATOR) != 0; }
bool is_enabled(const menu_entry_record& e) { return !(e.flags & (MF_GRAYED | MF_DISABLED)); }

}  // namespace

// Only the address is kept, so the entries and their submenus must outlive this object.
menu_navigation::menu_navigation(const std::vector<menu_entry_record>& entries) { levels_.push_back({&entries}); }

const menu_entry_record* menu_navigation::highlighted() const {
    const menu_level& inner = levels_.back();
    return inner.highlight >= 0 ? &(*inner.entries)[static_cast<size_t>(inner.highlight)] : nullptr;
}

void menu_navigation::press(int vk) {
    // The index of the innermost level, which keys act on.
    const size_t inner = levels_.size() - 1;
    switch (vk) {
    case VK_UP: move_highlight(-1); return;
    case VK_DOWN: move_highlight(1); return;
    case VK_RETURN:
        // Enter with nothing highlighted does nothing.
        if (levels_.back().highlight >= 0) activate(inner, levels_.back().highlight, true);
        return;
    case VK_RIGHT:
        // Right on a plain, greyed or disabled row does nothing.
        if (const menu_entry_record* e = highlighted(); e && (e->flags & MF_POPUP) && is_enabled(*e))
            open_submenu(inner, true);
        return;
    case VK_LEFT:
        // Left on the top level does nothing.
        if (inner > 0) levels_.pop_back();
        return;
    case VK_ESCAPE:
        if (inner > 0) levels_.pop_back();
        else dismiss();
        return;
    case VK_MENU:
    case VK_F10: dismiss(); return;
    default: break;
    }
    const bool letter_or_digit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (!letter_or_digit) return;
    std::vector<int> marked;
    const std::vector<menu_entry_record>& entries = *levels_.back().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!is_separator(entries[i]) && gfx::mnemonic_of(entries[i].text) == static_cast<char>(vk))
            marked.push_back(static_cast<int>(i));
    // One match is chosen at once. With several, the highlight moves to the next one past it,
    // wrapping round. For example, marks {1, 4, 6} with the highlight on 4 give 6, and on 6 give
    // 1.
    if (marked.size() == 1) {
        activate(inner, marked[0], true);
    } else if (!marked.empty()) {
        int& highlight = levels_.back().highlight;
        int next = marked[0];
        for (int row : marked)
            if (row > highlight) {
                next = row;
                break;
            }
        highlight = next;
    }
}

void menu_navigation::point_at(size_t level, int row) {
    if (level >= levels_.size()) return;
    // Off the rows, a level keeps showing the row whose sub-menu is open.
    if (row < 0 && level + 1 < levels_.size()) return;
    const std::vector<menu_entry_record>& entries = *levels_[level].entries;
    // A row past the end, or a separator, clears the highlight.
    const bool over_entry = row >= 0 && static_cast<size_t>(row) < entries.size() && !is_separator(entries[static_cast<size_t>(row)]);
    levels_[level].highlight = over_entry ? row : -1;
}

void menu_navigation::settle(size_t level) {
    if (level >= levels_.size()) return;
    const int row = levels_[level].highlight;
    // The open sub-menu already belongs to this row, so it stays open with its own highlight.
    if (row >= 0 && level + 1 < levels_.size() && levels_[level + 1].opened_from == row) return;
    close_after(level);
    const menu_entry_record* e = row >= 0 ? &(*levels_[level].entries)[static_cast<size_t>(row)] : nullptr;
    if (e && (e->flags & MF_POPUP) && is_enabled(*e)) open_submenu(level, false);
}

void menu_navigation::click(size_t level, int row) {
    // A level or row that is out of range is ignored.
    if (level >= levels_.size() || row < 0 || static_cast<size_t>(row) >= levels_[level].entries->size()) return;
    activate(level, row, false);
}

void menu_navigation::move_highlight(int step) {
    menu_level& inner = levels_.back();
    const int n = static_cast<int>(inner.entries->size());
    // With no highlight, the start is just off one end, so the first step lands on row 0 going
    // down or on row n - 1 going up.
    const int start = inner.highlight >= 0 ? inner.highlight : step > 0 ? -1 : n;
    for (int k = 1; k <= n; ++k) {
        // Wraps both ways. For example, with n = 5, start 4 and step 1 the row is 0. An empty
        // level skips the loop, and a level of only separators keeps its highlight.
        const int row = ((start + step * k) % n + n) % n;
        if (!is_separator((*inner.entries)[static_cast<size_t>(row)])) {
            inner.highlight = row;
            return;
        }
    }
}

// A greyed row is highlighted but does nothing, as on the platform.
void menu_navigation::activate(size_t level, int row, bool highlight_first) {
    // A separator gets no highlight.
    const menu_entry_record& e = (*levels_[level].entries)[static_cast<size_t>(row)];
    if (is_separator(e)) return;
    // The highlight is set before the enabled check, so a greyed row still shows highlighted.
    levels_[level].highlight = row;
    if (!is_enabled(e)) return;
    if (e.flags & MF_POPUP) {
        open_submenu(level, highlight_first);
        return;
    }
    chosen_id_ = e.id;
    outcome_ = menu_outcome::chosen;
}

// Opens the sub-menu of the level's highlighted row, closing deeper ones; one that is open
// already stays. From the keyboard its first row is highlighted, from the mouse none.
void menu_navigation::open_submenu(size_t level, bool highlight_first) {
    const int row = levels_[level].highlight;
    // The new level points at the row's submenu vector and records the row it was opened from.
    if (level + 1 >= levels_.size() || levels_[level + 1].opened_from != row) {
        close_after(level);
        levels_.push_back({&(*levels_[level].entries)[static_cast<size_t>(row)].submenu, -1, row});
    }
    // Only highlights the first row if the sub-menu has no highlight yet, so reopening keeps its
    // position.
    if (highlight_first && levels_.back().highlight < 0) move_highlight(1);
}

}  // namespace ui

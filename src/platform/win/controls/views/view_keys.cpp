/*
 * Turns navigation keys into a newly selected line, and picks a horizontal scroll offset that
 * brings a span into view. Both work only from the numbers they are given.
 */
#include "platform/win/controls/views/view_keys.h"

#include <algorithm>

#include "platform/win/win_messages.h"

namespace ui {

std::optional<int> line_after_key(int vk, int line, int lines, int top, int room) {
    const bool moves = vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT;
    if (!moves || lines <= 0) return std::nullopt;
    // A page is one less than the room, so paging keeps one line of overlap, and it is never below
    // 1; a room of 10 gives steps of 9.
    const int last = lines - 1, page = std::max(1, room - 1);
    const int first_in_sight = std::clamp(top, 0, last), last_in_sight = std::clamp(top + room - 1, 0, last);
    if (line < 0 || line > last) return vk == VK_END ? last : 0;
    switch (vk) {
    case VK_UP: return std::max(line - 1, 0);
    case VK_DOWN: return std::min(line + 1, last);
    case VK_HOME: return 0;
    case VK_END: return last;
    // Page Up first jumps to the top line in sight, and only moves a further page when the
    // selection is already there.
    case VK_PRIOR: return line > first_in_sight ? first_in_sight : std::max(line - page, 0);
    case VK_NEXT: return line < last_in_sight ? last_in_sight : std::min(line + page, last);
    default: return std::nullopt;
    }
}

int left_showing(int begin, int end, int left, int width) {
    if (begin < left) return begin;
    if (end > left + width) return std::min(begin, end - width);
    return left;
}

}  // namespace ui

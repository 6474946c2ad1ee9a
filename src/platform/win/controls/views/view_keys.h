// The keys that move the selection of a view of lines (a list view's rows or lines of
// pictures, a tree's shown nodes), as the platform's views take them.
#pragma once

#include <optional>

namespace ui {

// The line a key moves the selection to from `line` (-1: none yet), among `lines` lines of
// which `room` from `top` are in sight: Up and Down the line before or after, Home and End
// the first and last, Page Up and Page Down the first or last line in sight, or from there
// a page further. From no line they start at the first line, End at the last. Nothing for
// any other key, or in a view without lines.
std::optional<int> line_after_key(int vk, int line, int lines, int top, int room);

// The left pixel column nearest `left` that shows the span from `begin` to `end` in
// `width` pixels, or its left part where the span is wider.
int left_showing(int begin, int end, int left, int width);

}  // namespace ui

// Where a caret goes in text that a person edits: the place nearest a click, the word a
// double click selects, the places Ctrl with an arrow steps to. Only whole UTF-8 characters
// are stepped over. The edit box and the combo box's typed text share them. Internal to the
// window layer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ui {

// The caret positions one character before and after `at`.
size_t previous_character(const std::string& text, size_t at);
size_t next_character(const std::string& text, size_t at);

// The character boundary of `text` in [begin, end] at `x`, where `x_of(p)` is where the
// boundary p is drawn and grows with p: the nearest one, or with `nearest` false the one
// starting the character that `x` falls on.
size_t boundary_at(const std::string& text, size_t begin, size_t end, int x, const std::function<int(size_t)>& x_of,
                   bool nearest = true);

struct text_span {
    size_t begin = 0, end = 0;
};

// What a double click on the character at `at` selects: the run of letters, digits and
// '_' it belongs to, or of blanks, or the one other character. At a line's end, or the
// text's, the character before it counts.
text_span word_at(const std::string& text, size_t at);

// Ctrl+Right: the start of the next word, past the blanks after this one; a line end is a
// stop of its own. Ctrl+Left: the start of this word, or of the one before.
size_t next_word_start(const std::string& text, size_t at);
size_t previous_word_start(const std::string& text, size_t at);

}  // namespace ui

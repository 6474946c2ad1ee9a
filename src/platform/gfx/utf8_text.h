// Code points of UTF-8 text. A byte that starts no valid sequence stands for itself
// (Latin-1), as the ANSI code page would read it, so no text is ever dropped.
#pragma once

#include <string>

namespace gfx {

std::u32string code_points(const std::string& text);
// One code point as UTF-8; nothing for a value past U+10FFFF.
std::string utf8_of(char32_t code);
// Characters (UTF-8 code points) of a text.
int character_count(const std::string& text);
// A byte inside a UTF-8 sequence, never the start of a character: text is cut before none.
inline bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace gfx

/*
 * Converts between UTF-8 text and code points, and counts characters. Decoding reads a sequence's
 * length from its lead byte, then folds in six bits from each continuation byte.
 */
#include "platform/gfx/utf8_text.h"

namespace gfx {

std::u32string code_points(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // 0xF0–0xF7 starts four bytes, 0xE0–0xEF three, 0xC0–0xDF two; any other byte, a stray
        // continuation byte too, stands alone.
        size_t n = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC0 && c < 0xE0 ? 2 : 1;
        char32_t cp = n == 4 ? c & 0x07u : n == 3 ? c & 0x0Fu : n == 2 ? c & 0x1Fu : c;
        if (n > 1) {
            // A sequence running past the end, or one broken by a non-continuation byte, gives the
            // lead byte alone; decoding resumes at the next byte.
            if (i + n > text.size()) n = 1, cp = c;
            else
                for (size_t k = 1; k < n; ++k) {
                    unsigned char cc = static_cast<unsigned char>(text[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        n = 1;
                        cp = c;
                        break;
                    }
                    // E.g. C3 A9: 0x03 << 6 | 0x29 = 0xE9.
                    cp = cp << 6 | (cc & 0x3F);
                }
        }
        i += n;
        out += cp;
    }
    return out;
}

std::string utf8_of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes carry 11 bits: 0xE9 gives C3 A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

int character_count(const std::string& text) {
    int n = 0;
    // Each byte not of the form 10xxxxxx starts a character; C3 A9 counts one.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace gfx

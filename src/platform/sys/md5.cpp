/*
 * Computes the MD5 digest over a padded copy of the whole input: the copy is padded to whole
 * 64-byte blocks, each block is mixed into four 32-bit state words over 64 steps, and the state's
 * bytes are written out as hex.
 */
#include "platform/sys/md5.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sys {
namespace {

constexpr uint32_t shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// The sines' table: floor(|sin(i + 1)| * 2^32).
const std::array<uint32_t, 64>& sines() {
    // Built once, on first use; a function-local static is initialised only once, even when
    // several threads call at the same time.
    static const std::array<uint32_t, 64> table = [] {
        std::array<uint32_t, 64> t{};
        for (size_t i = 0; i < 64; ++i)
            t[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
        return t;
    }();
    return table;
}

uint32_t rotate_left(uint32_t x, uint32_t n) { return x << n | x >> (32 - n); }

}  // namespace

std::string md5_hex(std::string_view data) {
    std::vector<uint8_t> message(data.begin(), data.end());
    const uint64_t bit_length = static_cast<uint64_t>(data.size()) * 8;
    // Padding is one 0x80 byte, then zeros until the size is 8 short of a block, then the bit
    // length in eight little-endian bytes. A 3-byte input makes one block (3+1+52+8); a 56-byte
    // input makes two (56+1+63+8).
    message.push_back(0x80);
    while (message.size() % 64 != 56) message.push_back(0);
    for (int i = 0; i < 8; ++i) message.push_back(static_cast<uint8_t>(bit_length >> (8 * i)));

    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::array<uint32_t, 64>& k = sines();
    for (size_t block = 0; block < message.size(); block += 64) {
        uint32_t words[16];
        for (size_t i = 0; i < 16; ++i) {
            const uint8_t* p = &message[block + 4 * i];
            // The words are read little-endian.
            words[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (uint32_t i = 0; i < 64; ++i) {
            uint32_t f, g;
            if (i < 16) f = (b & c) | (~b & d), g = i;
            else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
            else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
            else f = c ^ (b | ~d), g = (7 * i) % 16;
            const uint32_t next = d;
            d = c;
            c = b;
            b = b + rotate_left(a + f + k[i] + words[g], shifts[i]);
            a = next;
        }
        // Each block's result is added to the state, so the state carries over into the next
        // block.
        state[0] += a, state[1] += b, state[2] += c, state[3] += d;
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : state)
        for (int byte = 0; byte < 4; ++byte) {
            // Each word is written lowest byte first, two digits per byte, which gives 32 digits
            // in all.
            const uint8_t v = static_cast<uint8_t>(word >> (8 * byte));
            hex += digits[v >> 4];
            hex += digits[v & 15];
        }
    return hex;
}

}  // namespace sys

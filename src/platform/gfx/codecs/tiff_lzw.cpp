#include "platform/gfx/codecs/tiff_lzw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace gfx::codecs {

namespace {

constexpr uint32_t clear_code = 256, end_code = 257, first_code = 258, table_codes = 4096;
constexpr unsigned least_width = 9, most_width = 12;
constexpr size_t window_bytes = size_t{64} << 10;

// A piece this much larger than its pixels is no plain LZW stream (a byte costs at most a
// 12-bit code): libtiff, which cuts such pieces short, decodes it.
uint64_t most_compressed_bytes(size_t wanted) { return uint64_t{wanted} * 2 + 4096; }

uint64_t big_endian_64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

// 16 bytes through a register, so that the two places may overlap.
void copy_16(uint8_t* to, const uint8_t* from) {
    uint8_t held[16];
    std::memcpy(held, from, 16);
    std::memcpy(to, held, 16);
}

// A string that ends at or before `to` copied there, 16 bytes at a time where the room
// allows: the bytes copied past its end are written again by the strings after it, and
// those the string needs lie before `to`, so no copy overwrites one of them.
void copy_string(uint8_t* to, const uint8_t* from, size_t length, const uint8_t* room_end) {
    if (static_cast<size_t>(room_end - to) < ((length + 15) & ~size_t{15})) {
        std::memcpy(to, from, length);
        return;
    }
    for (size_t i = 0; i < length; i += 16) copy_16(to + i, from + i);
}

// Bytes 0 to 255, each the string of its own code, then room for a 16-byte copy of the last.
constexpr std::array<uint8_t, 256 + 16> make_alphabet() {
    std::array<uint8_t, 256 + 16> bytes{};
    for (size_t i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}
constexpr std::array<uint8_t, 256 + 16> alphabet = make_alphabet();

// The codes of a piece, most significant bit first: the next `count` bits stand at the top
// of bits, the bytes after them from at to end of the window.
struct code_bits {
    const uint8_t *at, *end;
    uint64_t bits;
    unsigned count;

    void take_word() {
        bits |= big_endian_64(at) >> count;
        at += (63 - count) >> 3;
        count |= 56;
    }
};

// A string of the table: where it stands, in the piece already decoded or in the alphabet.
// The clear and end codes have strings too long for any piece, so that one test of the
// length sends them aside.
struct table_entry {
    const uint8_t* from = nullptr;
    uint32_t length = UINT32_MAX;
};

// Predictor 2 undone: each sample is stored as its difference from the one a pixel before.
template <size_t Samples>
void add_left_neighbours(uint8_t* row, size_t bytes) {
    uint8_t sum[Samples];
    std::memcpy(sum, row, Samples);
    for (size_t i = Samples; i < bytes; i += Samples)
        for (size_t k = 0; k < Samples; ++k) row[i + k] = sum[k] = static_cast<uint8_t>(sum[k] + row[i + k]);
}

// Four samples added at once, each byte on its own: the top bits are added apart so that
// no carry crosses into the next sample.
template <>
void add_left_neighbours<4>(uint8_t* row, size_t bytes) {
    constexpr uint32_t low7 = 0x7F7F7F7Fu;
    uint32_t sum;
    std::memcpy(&sum, row, 4);
    for (size_t i = 4; i < bytes; i += 4) {
        uint32_t difference;
        std::memcpy(&difference, row + i, 4);
        sum = ((sum & low7) + (difference & low7)) ^ ((sum ^ difference) & ~low7);
        std::memcpy(row + i, &sum, 4);
    }
}

void add_left_neighbours(uint8_t* row, size_t bytes, size_t samples) {
    switch (samples) {
    case 1: return add_left_neighbours<1>(row, bytes);
    case 2: return add_left_neighbours<2>(row, bytes);
    case 3: return add_left_neighbours<3>(row, bytes);
    case 4: return add_left_neighbours<4>(row, bytes);
    default:
        for (size_t i = samples; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - samples]);
    }
}

}  // namespace

// The file's bytes of the piece being decoded, a window at a time.
struct tiff_lzw_reader::state {
    byte_source& input;
    size_t row_bytes, samples;
    bool horizontal;
    std::vector<uint8_t> window = std::vector<uint8_t>(window_bytes);
    uint64_t offset = 0, left = 0;  // the piece's bytes not yet in the window
    bool broken = false;            // a read failed
    std::array<table_entry, table_codes> table{};

    // Bits filled up where fewer than a word's bytes are left in the window: the window
    // moved on through the piece, or the last bytes taken one at a time.
    code_bits refill(code_bits c) {
        if (left > 0) {
            const size_t rest = static_cast<size_t>(c.end - c.at);
            std::memmove(window.data(), c.at, rest);
            const size_t n = static_cast<size_t>(std::min<uint64_t>(window.size() - rest, left));
            broken = broken || !input.read_at(offset, window.data() + rest, n);
            offset += n, left -= n;
            c.at = window.data(), c.end = window.data() + rest + n;
        }
        if (c.end - c.at >= 8) c.take_word();
        for (; c.count <= 56 && c.at < c.end; c.count += 8) c.bits |= uint64_t{*c.at++} << (56 - c.count);
        return c;
    }
};

tiff_lzw_reader::tiff_lzw_reader(byte_source& input, size_t row_bytes, size_t samples, bool horizontal)
    : state_(new state{input, row_bytes, samples, horizontal}) {
    for (uint32_t c = 0; c < clear_code; ++c) state_->table[c] = {alphabet.data() + c, 1};
}

tiff_lzw_reader::~tiff_lzw_reader() = default;

bool tiff_lzw_reader::decode(const tiff_piece_bytes& piece, uint8_t* target, size_t wanted, size_t room) {
    state& s = *state_;
    const uint64_t size = s.input.size();
    if (wanted == 0 || wanted >= UINT32_MAX || room < wanted || piece.count == 0 ||
        piece.count > most_compressed_bytes(wanted) || piece.offset > size || piece.count > size - piece.offset)
        return false;
    if (s.horizontal && (s.row_bytes == 0 || wanted % s.row_bytes != 0)) return false;
    s.offset = piece.offset, s.left = piece.count, s.broken = false;

    code_bits c{s.window.data(), s.window.data(), 0, 0};
    auto read_code = [&](unsigned width, uint32_t& code) {
        if (c.count < width) {
            if (c.end - c.at >= 8) c.take_word();
            else if ((c = s.refill(c)).count < width) return false;
        }
        code = static_cast<uint32_t>(c.bits >> (64 - width));
        c.bits <<= width;
        c.count -= width;
        return true;
    };

    uint8_t* out = target;
    uint8_t* const out_end = target + wanted;
    const uint8_t* const room_end = target + room;
    // Before it, a string of up to 16 bytes may be copied as 16.
    const uint8_t* const quick_end = room >= 16 ? room_end - 15 : target;
    auto finished = [&] {
        if (s.broken || out != out_end) return false;
        if (s.horizontal)
            for (size_t row = 0; row < wanted; row += s.row_bytes) add_left_neighbours(target + row, s.row_bytes, s.samples);
        return true;
    };
    table_entry* const table = s.table.data();
    uint32_t code;
    if (!read_code(least_width, code) || code != clear_code) return false;
    for (;;) {
        // After a clear code: a byte, or the end.
        if (!read_code(least_width, code)) return false;
        if (code == end_code) return finished();
        // libtiff takes a second clear code in a row as a byte.
        if (code >= clear_code || out == out_end) return false;
        *out = static_cast<uint8_t>(code);
        table_entry previous{out++, 1};  // the string written last
        unsigned width = least_width;
        uint32_t next = first_code, widen_at = (1u << width) - 1;
        for (;;) {
            if (!read_code(width, code)) return false;
            uint32_t length;
            if (code < next) {
                const table_entry string = table[code];
                length = string.length;
                if (length > static_cast<size_t>(out_end - out)) {
                    if (code == clear_code) break;
                    if (code == end_code) return finished();
                    return false;
                }
                if (length <= 16 && out < quick_end) copy_16(out, string.from);
                else copy_string(out, string.from, length, room_end);
            } else if (code == next) {
                // The string written last and its own first byte.
                length = previous.length + 1;
                if (length > static_cast<size_t>(out_end - out)) return false;
                copy_string(out, previous.from, previous.length, room_end);
                out[previous.length] = previous.from[0];
            } else {
                return false;
            }
            table[next] = {previous.from, previous.length + 1};
            previous = {out, length};
            out += length;
            if (++next < widen_at) continue;
            if (width < most_width) {
                widen_at = (1u << ++width) - 1;
            } else if (next < table_codes) {
                widen_at = table_codes;
            } else {
                // The table is full: only a clear code or the end may follow.
                if (!read_code(width, code)) return false;
                if (code == end_code) return finished();
                if (code != clear_code) return false;
                break;
            }
        }
    }
}

}  // namespace gfx::codecs

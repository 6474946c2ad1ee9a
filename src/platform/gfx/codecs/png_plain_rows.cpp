#include "platform/gfx/codecs/png_plain_rows.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/gfx/worker_pool.h"

namespace gfx::codecs {

namespace {

constexpr int type_rgb = 2, type_rgba = 6;
constexpr size_t window_bytes = size_t{256} << 10;
constexpr size_t block_bytes = size_t{128} << 10;

uint32_t big_endian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint32_t crc_of(std::string_view text, uint32_t crc = 0) {
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The row filters undone into line, prior being the row above unfiltered (zeros above the
// first). Bytes to the left of the row are zeros.
template <size_t bpp>
bool unfilter(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* line, size_t count) {
    switch (filter) {
    case 0:
        std::memcpy(line, in, count);
        return true;
    case 1:
        std::memcpy(line, in, bpp);
        for (size_t i = bpp; i < count; ++i) line[i] = static_cast<uint8_t>(in[i] + line[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < count; ++i) line[i] = static_cast<uint8_t>(in[i] + prior[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bpp; ++i) line[i] = static_cast<uint8_t>(in[i] + prior[i] / 2);
        for (size_t i = bpp; i < count; ++i) line[i] = static_cast<uint8_t>(in[i] + (line[i - bpp] + prior[i]) / 2);
        return true;
    case 4:
        for (size_t i = 0; i < bpp; ++i) line[i] = static_cast<uint8_t>(in[i] + prior[i]);
        for (size_t i = bpp; i < count; ++i) {
            const int a = line[i - bpp], b = prior[i], c = prior[i - bpp];
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            line[i] = static_cast<uint8_t>(in[i] + predicted);
        }
        return true;
    default:
        return false;
    }
}

// Unfiltered 8-bit RGB or RGBA pixels into rows of B, G, R[, A], 255 where alpha is added.
template <size_t channels, size_t pixel_bytes>
void to_bgr(const uint8_t* from, uint8_t* row, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, from += channels, row += pixel_bytes) {
        row[0] = from[2], row[1] = from[1], row[2] = from[0];
        if constexpr (pixel_bytes == 4) row[3] = channels == 4 ? from[3] : 0xFF;
    }
}

}  // namespace

// The image data, inflated into blocks of whole filtered rows.
struct png_plain_rows::inflater {
    byte_source& input;
    // Bytes of the file from window_at, window_have of them, read a large piece at a time.
    std::vector<uint8_t> window;
    uint64_t window_at = 0;
    size_t window_have = 0;
    uint64_t pos = 0;         // the next byte of the file not yet taken
    uint32_t chunk_left = 0;  // bytes of the current IDAT chunk's data not yet taken
    uint32_t crc = 0;         // of the current chunk so far
    inflate_state z{};

    explicit inflater(byte_source& in) : input(in), window(window_bytes) {}

    // count bytes at offset, from the window, which is read again from offset when it does
    // not hold them all; null when the file does not hold them.
    const uint8_t* bytes_at(uint64_t offset, size_t count) {
        if (offset < window_at || offset - window_at + count > window_have) {
            const uint64_t size = input.size();
            if (offset > size || count > size - offset || count > window.size()) return nullptr;
            window_have = static_cast<size_t>(std::min<uint64_t>(window.size(), size - offset));
            window_at = offset;
            if (!input.read_at(offset, window.data(), window_have)) {
                window_have = 0;
                return nullptr;
            }
        }
        return window.data() + (offset - window_at);
    }
    // The next count bytes of the current chunk, and after its last ones its CRC checked;
    // null when they are not there or the CRC differs.
    const uint8_t* take_chunk_bytes(uint32_t count) {
        const bool last = count == chunk_left;
        const uint8_t* data = bytes_at(pos, count + (last ? 4 : 0));
        if (!data) return nullptr;
        crc = crc32_gzip_refl(crc, data, count);
        pos += count;
        chunk_left -= count;
        if (last && big_endian(data + count) != crc) return nullptr;
        if (last) pos += 4;
        return data;
    }
    // Starts the chunk whose header is at pos; false when there is none.
    bool start_chunk(std::string_view& type) {
        const uint8_t* header = bytes_at(pos, 8);
        if (!header) return false;
        std::memcpy(type_names, header + 4, 4);
        type = std::string_view(type_names, 4);
        chunk_left = big_endian(header);
        crc = crc_of(type);
        pos += 8;
        return true;
    }
    // The next piece of image data for the inflater; false when the image data ends or is
    // damaged.
    bool next_piece() {
        std::string_view type;
        if (chunk_left == 0 && (!start_chunk(type) || type != "IDAT")) return false;
        const uint32_t count = static_cast<uint32_t>(std::min<size_t>(chunk_left, window.size() - 4));
        const uint8_t* data = take_chunk_bytes(count);
        if (!data) return false;
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = count;
        return true;
    }
    // Exactly count bytes into out; false at a damaged stream or one that ends first.
    bool inflate_into(uint8_t* out, size_t count) {
        size_t got = 0;
        while (got < count) {
            if (z.block_state == ISAL_BLOCK_FINISH) return false;
            while (z.avail_in == 0)
                if (!next_piece()) return false;
            z.next_out = out + got;
            z.avail_out = static_cast<uint32_t>(count - got);
            const int result = isal_inflate(&z);
            if (result < 0 || result == ISAL_NEED_DICT) return false;
            got = count - z.avail_out;
        }
        return true;
    }
    // After the last row: the stream ends with no more bytes, then the file as libpng
    // takes it without a word.
    bool rest_is_plain() {
        // The stream's last block and its checksum may lie beyond the rows' data.
        uint8_t more[64];
        while (z.block_state != ISAL_BLOCK_FINISH) {
            if (z.avail_in == 0 && !next_piece()) return false;
            z.next_out = more;
            z.avail_out = sizeof more;
            const int result = isal_inflate(&z);
            if (result < 0 || result == ISAL_NEED_DICT || z.avail_out != sizeof more) return false;
        }
        // Bytes left in the inflater or the chunk lie past the stream's end.
        if (z.avail_in != 0 || z.read_in_length != 0 || chunk_left != 0) return false;
        return plain_end();
    }
    // Every chunk's CRC from pos on, up to a sound, empty IEND; only chunks libpng reads
    // without a word may come between.
    bool plain_end() {
        for (;;) {
            std::string_view type;
            if (!start_chunk(type)) return false;
            if (type == "IEND") return chunk_left == 0 && take_chunk_bytes(0);
            if (type != "tEXt" && type != "zTXt" && type != "iTXt" && type != "tIME") return false;
            do {
                if (!take_chunk_bytes(static_cast<uint32_t>(std::min<size_t>(chunk_left, window.size() - 4)))) return false;
            } while (chunk_left > 0);
        }
    }

private:
    char type_names[4] = {};
};

// The blocks of filtered rows, made by the inflater on a worker of the pool ahead of the
// reader where one is free (so inflating and unfiltering work side by side), else by the
// reader when it needs the next block. Block b lies in slot b % slots.
struct png_plain_rows::state {
    static constexpr size_t slots = 3;
    std::unique_ptr<inflater> source;
    uint32_t width = 0, height = 0;
    size_t row_bytes = 0, rows_a_block = 0;
    bool (*unfilter)(uint8_t, const uint8_t*, const uint8_t*, uint8_t*, size_t) = nullptr;
    void (*convert)(const uint8_t*, uint8_t*, uint32_t) = nullptr;
    std::vector<uint8_t> prior, line;  // unfiltered rows
    std::vector<uint8_t> blocks[slots];

    // Shared by the maker and the reader, under the lock.
    std::mutex lock;
    std::condition_variable changed;
    size_t made = 0, taken = 0;  // blocks made, and given back by the reader
    bool ended = false;          // no block follows: the rows are all made, or failed
    bool sound = true;           // every block made was whole
    bool rest_plain = false;     // the file after the last row, when all were made
    bool stopping = false;
    pool_work maker;

    // The reader's place: the block it reads and the row in it.
    size_t reading = 0, row_in_block = 0;
    bool failed = false;

    size_t rows_of(size_t block) const {
        return std::min<size_t>(rows_a_block, height - std::min<size_t>(height, block * rows_a_block));
    }
    // Makes block `block`; false when it is the last or failed.
    bool make(size_t block) {
        const size_t rows = rows_of(block);
        const bool whole = source->inflate_into(blocks[block % slots].data(), rows * (row_bytes + 1));
        const bool last = whole && (block + 1) * rows_a_block >= height;
        const bool plain = last && source->rest_is_plain();
        std::lock_guard<std::mutex> hold(lock);
        sound = whole;
        rest_plain = plain;
        if (whole) ++made;
        ended = !whole || last;
        changed.notify_all();
        return !ended;
    }
    void make_all() {
        for (size_t block = 0;; ++block) {
            {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return stopping || block - taken < slots; });
                if (stopping) return;
            }
            if (!make(block)) return;
        }
    }
    // Waits for block `reading` where a worker makes them, else makes it; false when it
    // will not come.
    bool next_block() {
        if (!maker) return reading == made && !ended ? make(reading) || made > reading : made > reading;
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return made > reading || ended; });
        return made > reading;
    }
    void give_back_block() {
        {
            std::lock_guard<std::mutex> hold(lock);
            taken = ++reading;
        }
        changed.notify_all();
        row_in_block = 0;
    }
    bool read_row(uint8_t* row) {
        if (row_in_block == 0 && !next_block()) return false;
        const uint8_t* filtered = blocks[reading % slots].data() + row_in_block * (row_bytes + 1);
        if (!unfilter(filtered[0], filtered + 1, prior.data(), line.data(), row_bytes)) return false;
        convert(line.data(), row, width);
        prior.swap(line);
        if (++row_in_block == rows_of(reading)) give_back_block();
        return true;
    }
    void stop() {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        changed.notify_all();
        maker = pool_work();
    }
};

bool png_plain_rows::reads(int color_type, int depth, bool interlaced, bool has_trns, int pixel_bytes) {
    return depth == 8 && !interlaced && !has_trns &&
           ((color_type == type_rgb && (pixel_bytes == 3 || pixel_bytes == 4)) || (color_type == type_rgba && pixel_bytes == 4));
}

png_plain_rows::png_plain_rows(byte_source& input, uint64_t data_at, uint32_t width, uint32_t height, int color_type,
                               int pixel_bytes)
    : state_(std::make_unique<state>()) {
    state& s = *state_;
    const bool rgba = color_type == type_rgba;
    s.width = width;
    s.height = height;
    s.row_bytes = static_cast<size_t>(width) * (rgba ? 4 : 3);
    s.unfilter = rgba ? unfilter<4> : unfilter<3>;
    s.convert = rgba ? to_bgr<4, 4> : pixel_bytes == 4 ? to_bgr<3, 4> : to_bgr<3, 3>;
    uint8_t header[10];  // the first IDAT chunk's length and type, then the zlib header
    if (data_at < 8 || !input.read_at(data_at - 8, header, sizeof header) || big_endian(header) < 2) {
        s.failed = true;
        return;
    }
    // Only a 32 KiB window is read here: zlib refuses distances beyond a smaller declared
    // window in places that depend on how its output is cut, ISA-L never does.
    const uint8_t method = header[8], flags = header[9];
    s.failed = method != 0x78 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0;
    if (s.failed) return;
    s.source = std::make_unique<inflater>(input);
    inflater& in = *s.source;
    in.pos = data_at;
    in.chunk_left = big_endian(header);
    in.crc = crc_of("IDAT");
    isal_inflate_init(&in.z);
    in.z.crc_flag = ISAL_ZLIB;
    s.rows_a_block = std::max<size_t>(1, block_bytes / (s.row_bytes + 1));
    for (std::vector<uint8_t>& block : s.blocks) block.resize(s.rows_a_block * (s.row_bytes + 1));
    s.prior.assign(s.row_bytes, 0);
    s.line.resize(s.row_bytes);
    s.maker = start_on_worker([&s] { s.make_all(); });
}

png_plain_rows::~png_plain_rows() {
    if (state_->maker) state_->stop();
}

bool png_plain_rows::read_row(uint8_t* row) {
    state& s = *state_;
    if (!s.failed && !s.read_row(row)) s.failed = true;
    return !s.failed;
}

bool png_plain_rows::rest_is_plain() {
    state& s = *state_;
    if (s.failed) return false;
    if (s.maker) s.maker.wait();
    return s.sound && s.rest_plain;
}

}  // namespace gfx::codecs

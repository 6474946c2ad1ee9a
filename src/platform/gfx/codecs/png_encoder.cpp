// PNG written here rather than through libpng's writer, so the pixel data can be deflated
// in pieces on several threads and joined into one zlib stream: each piece is raw deflate
// primed with the 32 KiB before it and ended on a byte boundary (a sync flush), the last
// one finished, and the pieces' Adler-32 sums are combined. The pieces, and so the file,
// are the same on one processor and on many. Deflate is ISA-L's: see the settings below.
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>

#include "platform/gfx/codecs/codec_set.h"
#include "platform/gfx/codecs/red_blue.h"
#include "platform/gfx/image_file_io.h"
#include "platform/gfx/worker_pool.h"

namespace gfx::codecs {

namespace {

// Encoder settings. Encoding dominates every image method, and the pictures written here
// are textures and alpha masks. Measured on a 4096 x 4096 texture (bench/images.cpp):
// libpng's default (level 6, all five filters per row) takes 3.3 s for 13.9 MB; the "up"
// filter alone at zlib level 2 takes 0.47 s for 14.5 MB. Seven times faster for 4 % more
// bytes; levels 3 and above double the time for the last few percent.
// ISA-L deflates a photo-like picture's rows four to five times faster than zlib's level 2,
// into 6-9 % fewer bytes (a 4096 x 4096 photo: 0.22 s against 1.0 s of processor time). Its
// level 3: levels 1 and 2 were faster still but, on a processor with AVX-512, now and then
// gave other bytes for the same piece on another thread, and a file must not change with
// the threads that wrote it. On flat pictures (gradients, masks, screenshots) ISA-L's files
// came out 5-64 % larger, and there zlib is fast: a piece that ISA-L shrank below an eighth
// is deflated by zlib too, and the smaller kept, so no file is larger than zlib alone made it.
constexpr uint32_t png_isal_level = 3;
constexpr int png_zlib_level = 2;
constexpr size_t zlib_tried_below = 8;  // ISA-L's piece under 1/8 of its input
constexpr uint8_t png_filter_up = 2;
// Filtered bytes a piece holds: large enough that the pieces' seams cost next to nothing,
// small enough that several are in flight for a picture of a few megabytes.
constexpr size_t piece_bytes = size_t{1} << 19;
constexpr size_t deflate_window = size_t{1} << 15;
// Room a piece's deflate takes beyond the piece itself: stored blocks, for data that does not
// shrink, need little more; the room grows should that ever be short.
constexpr size_t deflate_room_beyond = 1024;

// Bytes written before they are read: growing them clears nothing (the clearing of every
// piece's buffers showed in the profile of a save).
using uncleared_bytes = std::vector<uint8_t, uninitialised_allocator<uint8_t>>;

struct piece {
    uncleared_bytes dictionary;  // the filtered bytes just before this piece
    // The picture's rows, filtered by whoever deflates the piece, side by side with the
    // other pieces, from the row above the first as filter_pixels keeps it: where they lie
    // when the rows stay put, else copied (see row_place). The filtered rows go to `rows`.
    std::vector<const uint8_t*> lying;
    uncleared_bytes rows;
    std::vector<uint8_t> above;
    row_shape shape;
    bool last = false;
    // Made by deflate_piece:
    uncleared_bytes filtered;
    uncleared_bytes deflated;
    uint32_t adler = 1;
    bool ok = false;
};

// Row y as the file stores it: R, G, B[, A], each byte less the one above it. The layouts
// are spelled out one by one.
template <int pixel_bytes, int channels>
void filter_pixels(const uint8_t* row, int width, uint8_t* prior, uint8_t* stored) {
    if constexpr (channels == 4) {
        // A pixel at a time as one word: red and blue trade places, and each byte less the
        // one above is taken with no borrow crossing into the next byte.
        constexpr uint32_t high_bits = 0x80808080u;
        for (int x = 0; x < width; ++x, row += 4, prior += 4, stored += 4) {
            uint32_t held, above;
            std::memcpy(&held, row, 4);
            std::memcpy(&above, prior, 4);
            const uint32_t pixel = swap_red_blue(held);
            const uint32_t less = ((pixel | high_bits) - (above & ~high_bits)) ^ ((pixel ^ ~above) & high_bits);
            std::memcpy(stored, &less, 4);
            std::memcpy(prior, &pixel, 4);
        }
    } else {
        for (int x = 0; x < width; ++x, row += pixel_bytes, prior += 3, stored += 3) {
            const uint8_t red = row[2], green = row[1], blue = row[0];
            stored[0] = static_cast<uint8_t>(red - prior[0]);
            stored[1] = static_cast<uint8_t>(green - prior[1]);
            stored[2] = static_cast<uint8_t>(blue - prior[2]);
            prior[0] = red, prior[1] = green, prior[2] = blue;
        }
    }
}

// A row into stored (1 + above.size() bytes), which may be where the row lies or before
// it: every byte is read before one is written over it.
void filter_row(const uint8_t* row, const row_shape& shape, std::vector<uint8_t>& above, uint8_t* stored) {
    *stored++ = png_filter_up;
    if (shape.has_alpha)
        filter_pixels<4, 4>(row, shape.width, above.data(), stored);
    else if (shape.pixel_bytes == 4)
        filter_pixels<4, 3>(row, shape.width, above.data(), stored);
    else
        filter_pixels<3, 3>(row, shape.width, above.data(), stored);
}

// A piece's rows lie a byte after their place, 1 + row_bytes() apart: filtered where they
// lie, the rows then follow each other from the start, so a piece holds no second copy.
size_t row_place(const row_shape& shape) { return 1 + shape.row_bytes(); }

size_t rows_in(const piece& p) { return p.lying.empty() ? p.rows.size() / row_place(p.shape) : p.lying.size(); }
const uint8_t* row_of(const piece& p, size_t r) {
    return p.lying.empty() ? p.rows.data() + r * row_place(p.shape) + 1 : p.lying[r];
}
size_t filtered_bytes(const piece& p) { return rows_in(p) * (1 + p.above.size()); }

void filter_piece(piece& p) {
    const size_t stored_row = 1 + p.above.size(), count = rows_in(p);
    if (!p.lying.empty()) p.rows.resize(count * stored_row);
    for (size_t r = 0; r < count; ++r) filter_row(row_of(p, r), p.shape, p.above, p.rows.data() + r * stored_row);
    p.rows.resize(count * stored_row);
    p.filtered = std::move(p.rows);
}

// A deflate state: ISA-L's and zlib's are about a quarter of a megabyte each, which a piece
// would otherwise allocate and fault in anew. ISA-L's level buffer is its small size: its
// larger ones made no smaller or faster file of a photo.
class deflater {
public:
    deflater() = default;
    deflater(const deflater&) = delete;
    deflater& operator=(const deflater&) = delete;
    ~deflater() {
        if (zlib_ready_) deflateEnd(&zlib_);
    }

    // Raw deflate of the piece into `out`, primed with its dictionary, ended with a sync
    // flush or, for the last piece, finished. Its size on success, 0 on failure.
    size_t isal(const piece& p, uncleared_bytes& out) {
        isal_zstream& z = isal_;
        isal_deflate_init(&z);
        z.level = png_isal_level;
        z.level_buf = level_buffer_.get();
        z.level_buf_size = ISAL_DEF_LVL3_SMALL;
        z.gzip_flag = IGZIP_DEFLATE;
        z.flush = SYNC_FLUSH;
        z.end_of_stream = p.last;
        if (!p.dictionary.empty() &&
            isal_deflate_set_dict(&z, const_cast<uint8_t*>(p.dictionary.data()), static_cast<uint32_t>(p.dictionary.size())) != COMP_OK)
            return 0;
        z.next_in = const_cast<uint8_t*>(p.filtered.data());
        z.avail_in = static_cast<uint32_t>(p.filtered.size());
        const isal_zstate_state finished = p.last ? ZSTATE_END : ZSTATE_NEW_HDR;
        size_t used = 0;
        for (;;) {
            if (out.size() - used < 64) out.resize(std::max<size_t>(out.size() * 2, p.filtered.size() + deflate_room_beyond));
            z.next_out = out.data() + used;
            z.avail_out = static_cast<uint32_t>(std::min<size_t>(out.size() - used, UINT32_MAX));
            const uint32_t room = z.avail_out;
            if (isal_deflate(&z) != COMP_OK) return 0;
            used += room - z.avail_out;
            if (z.avail_in == 0 && z.internal_state.state == finished) return used;
        }
    }

    // The same with zlib into the deflater's own room, when that takes under `fewer_than`
    // bytes; 0 when it does not.
    size_t zlib(const piece& p, size_t fewer_than) {
        z_stream& z = zlib_;
        if (!zlib_ready_) {
            if (deflateInit2(&z, png_zlib_level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return 0;
            zlib_ready_ = true;
        } else if (deflateReset(&z) != Z_OK) {
            return 0;
        }
        if (!p.dictionary.empty() &&
            deflateSetDictionary(&z, p.dictionary.data(), static_cast<uInt>(p.dictionary.size())) != Z_OK)
            return 0;
        zlib_out_.resize(fewer_than - 1);
        z.next_in = const_cast<uint8_t*>(p.filtered.data());
        z.avail_in = static_cast<uInt>(p.filtered.size());
        z.next_out = zlib_out_.data();
        z.avail_out = static_cast<uInt>(zlib_out_.size());
        const int result = deflate(&z, p.last ? Z_FINISH : Z_SYNC_FLUSH);
        // A flush that filled the room to its end may not have ended its block.
        const bool whole = z.avail_in == 0 && (p.last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0);
        return whole ? zlib_out_.size() - z.avail_out : 0;
    }
    const uint8_t* zlib_output() const { return zlib_out_.data(); }

private:
    isal_zstream isal_;
    std::unique_ptr<uint8_t[]> level_buffer_{new uint8_t[ISAL_DEF_LVL3_SMALL]};
    z_stream zlib_{};
    bool zlib_ready_ = false;
    uncleared_bytes zlib_out_;
};

// Deflate states shared by the pictures being written: one is in use for each piece
// deflating, so there are no more than pieces deflating at once, and they are let go when
// the last picture is written.
class deflater_pool {
public:
    void writer_starts() {
        std::lock_guard<std::mutex> hold(lock_);
        ++writers_;
    }
    void writer_ends() {
        std::lock_guard<std::mutex> hold(lock_);
        if (--writers_ == 0) idle_.clear();
    }
    std::unique_ptr<deflater> take() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!idle_.empty()) {
                std::unique_ptr<deflater> d = std::move(idle_.back());
                idle_.pop_back();
                return d;
            }
        }
        return std::make_unique<deflater>();
    }
    void give_back(std::unique_ptr<deflater> d) {
        std::lock_guard<std::mutex> hold(lock_);
        idle_.push_back(std::move(d));
    }
    // The pieces each picture may have in flight: the processors shared out among the
    // pictures being written, so pictures written side by side hold no more than one does.
    size_t pieces_each() {
        std::lock_guard<std::mutex> hold(lock_);
        return static_cast<size_t>(std::max(1, usable_processors() / std::max(writers_, 1)));
    }

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<deflater>> idle_;
    int writers_ = 0;
};

deflater_pool& deflaters() {
    static deflater_pool pool;
    return pool;
}

piece deflate_piece(piece p) {
    filter_piece(p);
    std::unique_ptr<deflater> d = deflaters().take();
    size_t size = d->isal(p, p.deflated);
    if (size && size < p.filtered.size() / zlib_tried_below) {
        const size_t zlib_size = d->zlib(p, size);
        if (zlib_size) {
            std::memcpy(p.deflated.data(), d->zlib_output(), zlib_size);
            size = zlib_size;
        }
    }
    deflaters().give_back(std::move(d));
    if (!size) return p;
    p.deflated.resize(size);
    p.adler = isal_adler32(1, p.filtered.data(), p.filtered.size());
    p.ok = true;
    return p;
}

void put_u32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24), at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8), at[3] = static_cast<uint8_t>(value);
}

// One chunk: its length, type, data and CRC.
bool write_chunk(const byte_output& output, const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8], tail[4];
    put_u32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uint32_t crc = crc32_gzip_refl(0, head + 4, 4);
    if (size) crc = crc32_gzip_refl(crc, data, size);
    put_u32(tail, crc);
    return output(head, sizeof head) && (!size || output(data, size)) && output(tail, sizeof tail);
}

// The pieces in order, written as IDAT chunks as they come back in turn: each is deflated by
// a worker of the pool where one is free, else here once the pieces before it are written.
// Pictures written side by side share the processors out among them for the pieces each
// has in flight, and the pool's workers for deflating them.
class piece_writer {
public:
    explicit piece_writer(const byte_output& output) : output_(output) { deflaters().writer_starts(); }
    ~piece_writer() {
        in_order_.clear();  // each waits for its worker
        deflaters().writer_ends();
    }

    // A buffer of a piece written before, or a new one: the same few buffers serve every
    // piece, so their pages are had once, on this thread.
    uncleared_bytes spare(size_t bytes) {
        uncleared_bytes buffer;
        if (!spare_.empty()) {
            buffer = std::move(spare_.back());
            spare_.pop_back();
        }
        buffer.reserve(bytes);
        return buffer;
    }

    void give_back(uncleared_bytes buffer) {
        buffer.clear();
        spare_.push_back(std::move(buffer));
    }

    bool add(piece p) {
        // Pieces deflated already are written at once, so pictures written side by side
        // hold only the pieces still deflating, not a full queue each.
        while (!in_order_.empty() && in_order_.front()->work.ended())
            if (!write_first()) return false;
        p.deflated = spare(filtered_bytes(p) + deflate_room_beyond);
        if (in_order_.size() >= deflaters().pieces_each() && !write_first()) return false;
        auto handed = std::make_unique<job>();
        handed->p = std::move(p);
        job* deflating = handed.get();
        handed->work = start_on_worker([deflating] {
            try {
                deflating->p = deflate_piece(std::move(deflating->p));
            } catch (const std::bad_alloc&) {
                deflating->p.ok = false;  // written as a failed piece
            }
        });
        if (handed->work) {
            in_order_.push_back(std::move(handed));
            return true;
        }
        while (!in_order_.empty())
            if (!write_first()) return false;
        return write(deflate_piece(std::move(handed->p)));
    }
    bool finish() {
        while (!in_order_.empty())
            if (!write_first()) return false;
        uint8_t sum[4];
        put_u32(sum, static_cast<uint32_t>(adler_));
        return write_chunk(output_, "IDAT", sum, sizeof sum);
    }

private:
    struct job {
        piece p;
        pool_work work;
    };

    bool write_first() {
        std::unique_ptr<job> first = std::move(in_order_.front());
        in_order_.pop_front();
        first->work.wait();
        return write(std::move(first->p));
    }
    bool write(piece done) {
        if (!done.ok) return false;
        adler_ = adler32_combine(adler_, done.adler, static_cast<z_off_t>(done.filtered.size()));
        if (first_) {
            // The zlib header of a 32 KiB window at a fast level.
            done.deflated.insert(done.deflated.begin(), {0x78, 0x5E});
            first_ = false;
        }
        if (!write_chunk(output_, "IDAT", done.deflated.data(), done.deflated.size())) return false;
        for (uncleared_bytes* buffer : {&done.filtered, &done.deflated}) give_back(std::move(*buffer));
        return true;
    }

    const byte_output& output_;
    std::deque<std::unique_ptr<job>> in_order_;  // handed to workers, not yet written
    std::vector<uncleared_bytes> spare_;
    uLong adler_ = 1;
    bool first_ = true;
};

bool write_header(const row_shape& shape, const byte_output& output) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    put_u32(header, static_cast<uint32_t>(shape.width));
    put_u32(header + 4, static_cast<uint32_t>(shape.height));
    header[8] = 8;                           // bits a sample
    header[9] = shape.has_alpha ? 6 : 2;     // colour with or without alpha
    return output(signature, sizeof signature) && write_chunk(output, "IHDR", header, sizeof header);
}

}  // namespace

bool encode_png(pixel_rows& image, const byte_output& output, std::string& error) {
    const row_shape& shape = image.shape();
    if (shape.width <= 0 || shape.height <= 0) {
        error = "PNG: the image has no pixels";
        return false;
    }
    const int channels = shape.has_alpha ? 4 : 3;
    const size_t stored_row = 1 + static_cast<size_t>(shape.width) * static_cast<size_t>(channels);
    piece_writer pieces(output);
    std::vector<uint8_t> space(shape.row_bytes());
    const size_t row_bytes = shape.row_bytes(), place = row_place(shape);
    // Rows that stay where they lie are filtered from there, with no copy.
    const bool rows_stay = image.rows_stay_put();
    // The rows whose filtered bytes hold the window a piece is primed with.
    const size_t window_rows = (deflate_window + stored_row - 1) / stored_row;
    piece current;
    current.shape = shape;
    current.above.assign(stored_row - 1, 0);
    current.rows = pieces.spare(piece_bytes + place);
    bool written = write_header(shape, output);
    for (int y = 0; written && y < shape.height; ++y) {
        const uint8_t* row = image.next(space.data());
        if (!row) {
            error = "PNG: the picture's rows could not be read";
            return false;
        }
        if (rows_stay) {
            current.lying.push_back(row);
        } else {
            const size_t at = current.rows.size();
            current.rows.resize(at + place);
            std::memcpy(current.rows.data() + at + 1, row, row_bytes);
        }
        const size_t rows = rows_in(current);
        if (rows * stored_row < piece_bytes || y + 1 == shape.height) continue;
        // The next piece's window and row above, from the last rows of this one filtered
        // here: the row before them gives the row above them, and its own bytes fall
        // outside the window.
        piece following;
        following.shape = shape;
        following.above = current.above;
        const size_t first = rows > window_rows ? rows - window_rows - 1 : 0;
        uncleared_bytes tail = pieces.spare(0);
        tail.resize((rows - first) * stored_row);
        for (size_t r = first; r < rows; ++r)
            filter_row(row_of(current, r), shape, following.above, tail.data() + (r - first) * stored_row);
        const size_t kept = std::min(deflate_window, rows * stored_row);
        following.dictionary.assign(tail.end() - static_cast<ptrdiff_t>(kept), tail.end());
        pieces.give_back(std::move(tail));
        following.rows = pieces.spare(piece_bytes + place);
        written = pieces.add(std::move(current));
        current = std::move(following);
    }
    current.last = true;
    written = written && pieces.add(std::move(current)) && pieces.finish() && write_chunk(output, "IEND", nullptr, 0);
    if (!written) error = "PNG: cannot write the encoded picture";
    return written;
}

}  // namespace gfx::codecs

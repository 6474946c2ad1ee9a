#include "platform/gfx/threaded_rows.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

namespace {

// About a megabyte of rows in flight, and never fewer than a few rows.
constexpr size_t ring_bytes = size_t{1} << 20;
constexpr size_t fewest_rows = 4;

}  // namespace

int usable_processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(CPU_COUNT(&set), 1);
}

// Slot r % slots holds row r. The maker runs ahead while fewer than `slots` rows are made
// and not yet given back; the row handed out last is given back at the reader's next call.
// A side that waits is woken once a batch of rows (or of room) is there for it, not at each
// row: when one side is the faster, waking it row by row cost a sleep and a wake a row.
struct threaded_rows::ring {
    std::vector<uint8_t> memory;
    std::function<uint8_t*(int y)> place;  // each row's own place instead of a slot
    std::vector<uint8_t*> placed;          // where place put each row made
    size_t slots = 0, row_bytes = 0, batch = 1;
    std::mutex lock;
    std::condition_variable changed;
    int made = 0, taken = 0, released = 0, height = 0;
    bool failed = false, stopping = false;
    bool maker_waits = false, reader_waits = false;
    std::string error;
    std::thread maker;

    uint8_t* slot(int row) {
        return place ? placed[static_cast<size_t>(row)] : memory.data() + static_cast<size_t>(row) % slots * row_bytes;
    }
    size_t in_use() const { return static_cast<size_t>(made - released); }

    void make(pixel_rows& source) {
        for (int y = 0; y < height; ++y) {
            {
                std::unique_lock<std::mutex> hold(lock);
                maker_waits = true;
                changed.wait(hold, [&] { return stopping || in_use() < slots; });
                maker_waits = false;
                if (stopping) return;
            }
            uint8_t* target = place ? placed[static_cast<size_t>(y)] = place(y) : slot(y);
            bool ok = false;
            try {
                ok = next_into(source, target);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
            std::lock_guard<std::mutex> hold(lock);
            if (!ok) {
                failed = true;
                error = source.error().empty() ? "out of memory" : source.error();
            } else {
                ++made;
            }
            if (reader_waits && (!ok || made == height || static_cast<size_t>(made - taken) >= batch)) changed.notify_all();
            if (!ok) return;
        }
    }
};

threaded_rows::threaded_rows(pixel_rows& source) : threaded_rows(source, nullptr) {}

threaded_rows::threaded_rows(pixel_rows& source, std::function<uint8_t*(int y)> place)
    : pixel_rows(source.shape()), source_(source), place_(std::move(place)) {
    if (usable_processors() < 2 || height() <= 0) return;
    ring_ = std::make_unique<ring>();
    ring_->row_bytes = shape().row_bytes();
    ring_->height = height();
    const size_t rows = static_cast<size_t>(height());
    const size_t ring_rows = std::min(std::max(fewest_rows, ring_bytes / std::max<size_t>(ring_->row_bytes, 1)), rows);
    ring_->batch = std::max<size_t>(ring_rows / 4, 1);
    if (place_) {
        ring_->place = place_;
        ring_->placed.resize(rows);
        ring_->slots = rows;
    } else {
        ring_->slots = ring_rows;
        ring_->memory.resize(ring_->slots * ring_->row_bytes);
    }
}

threaded_rows::~threaded_rows() {
    if (!ring_ || !ring_->maker.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(ring_->lock);
        ring_->stopping = true;
    }
    ring_->changed.notify_all();
    ring_->maker.join();
}

const uint8_t* threaded_rows::next(uint8_t* space) {
    if (!ring_) {
        uint8_t* target = place_ ? place_(placed_++) : space;
        const uint8_t* row = place_ ? (next_into(source_, target) ? target : nullptr) : source_.next(space);
        if (!row) error_ = source_.error();
        return row;
    }
    ring& r = *ring_;
    if (r.taken == 0 && !r.maker.joinable()) {
        try {
            r.maker = std::thread([&r, this] { r.make(source_); });
        } catch (const std::system_error&) {
            // No thread to be had: the rows are made here instead.
            ring_.reset();
            return next(space);
        }
    }
    if (r.taken >= height()) {
        error_ = "no rows left";
        return nullptr;
    }
    std::unique_lock<std::mutex> hold(r.lock);
    r.released = r.taken;
    if (r.maker_waits && r.slots - r.in_use() >= r.batch) r.changed.notify_all();
    r.reader_waits = true;
    r.changed.wait(hold, [&] { return r.made > r.taken || r.failed; });
    r.reader_waits = false;
    if (r.made > r.taken) return r.slot(r.taken++);
    error_ = r.error;
    return nullptr;
}

}  // namespace gfx

#include "platform/gfx/threaded_rows.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/gfx/worker_pool.h"

namespace gfx {

namespace {

// About a megabyte of rows in flight, and never fewer than a few rows.
constexpr size_t rows_bytes_ahead = size_t{1} << 20;
constexpr size_t fewest_rows_ahead = 4;

size_t rows_ahead_at_most(size_t row_bytes, int height) {
    return std::min(std::max(fewest_rows_ahead, rows_bytes_ahead / std::max<size_t>(row_bytes, 1)),
                    static_cast<size_t>(height));
}

}  // namespace

// The maker counts the rows it made, the reader those it took. A side that waits is woken
// once a batch of rows (or of room) is there for it, not at each row: when one side is the
// faster, waking it row by row cost a sleep and a wake a row. Where each row is made is the
// part of the two kinds below.
class rows_ahead {
public:
    rows_ahead(int height, size_t row_bytes)
        : height_(height), batch_(std::max<size_t>(rows_ahead_at_most(row_bytes, height) / 4, 1)) {}
    virtual ~rows_ahead() = default;

    bool start(pixel_rows& source) {
        maker_ = start_on_worker([this, &source] { make(source); });
        return static_cast<bool>(maker_);
    }
    // Called before the rows are let go: the maker leaves at its next row.
    void stop() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        maker_ = pool_work();
    }

    const uint8_t* take(std::string& error) {
        if (taken_ >= height_) {
            error = "no rows left";
            return nullptr;
        }
        std::unique_lock<std::mutex> hold(lock_);
        reader_moves_on();
        reader_waits_ = true;
        changed_.wait(hold, [&] { return made_ > taken_ || failed_; });
        reader_waits_ = false;
        if (made_ > taken_) return row(taken_++);
        error = error_;
        return nullptr;
    }

protected:
    // Where the maker makes row y; null once the reader stopped it.
    virtual uint8_t* room_for(int y) = 0;
    // Row y, made; called under the lock.
    virtual const uint8_t* row(int y) = 0;
    // The reader is back for its next row, under the lock: the one it had is free.
    virtual void reader_moves_on() {}

    std::mutex lock_;
    std::condition_variable changed_;
    const int height_;
    const size_t batch_;
    int made_ = 0, taken_ = 0;
    bool stopping_ = false;

private:
    void make(pixel_rows& source) {
        for (int y = 0; y < height_; ++y) {
            uint8_t* target = room_for(y);
            if (!target) return;
            std::string failure;
            try {
                if (!next_into(source, target)) failure = source.error();
            } catch (const std::bad_alloc&) {
                failure = "out of memory";
            } catch (const std::exception& e) {
                failure = e.what();
            }
            std::lock_guard<std::mutex> hold(lock_);
            const bool ok = failure.empty();
            if (ok) {
                ++made_;
            } else {
                failed_ = true;
                error_ = failure;
            }
            if (reader_waits_ && (!ok || made_ == height_ || static_cast<size_t>(made_ - taken_) >= batch_))
                changed_.notify_all();
            if (!ok) return;
        }
    }

    bool failed_ = false, reader_waits_ = false;
    std::string error_;
    pool_work maker_;
};

namespace {

// Rows made into a ring: slot r % slots holds row r. The maker runs ahead while fewer than
// `slots` rows are made and not yet given back; the row handed out last is given back at the
// reader's next call.
class ring_rows final : public rows_ahead {
public:
    ring_rows(int height, size_t row_bytes)
        : rows_ahead(height, row_bytes), row_bytes_(row_bytes), slots_(rows_ahead_at_most(row_bytes, height)),
          memory_(slots_ * row_bytes) {}

private:
    uint8_t* slot(int y) { return memory_.data() + static_cast<size_t>(y) % slots_ * row_bytes_; }
    size_t in_use() const { return static_cast<size_t>(made_ - released_); }

    uint8_t* room_for(int y) override {
        std::unique_lock<std::mutex> hold(lock_);
        maker_waits_ = true;
        changed_.wait(hold, [&] { return stopping_ || in_use() < slots_; });
        maker_waits_ = false;
        return stopping_ ? nullptr : slot(y);
    }
    const uint8_t* row(int y) override { return slot(y); }
    void reader_moves_on() override {
        released_ = taken_;
        if (maker_waits_ && slots_ - in_use() >= batch_) changed_.notify_all();
    }

    const size_t row_bytes_, slots_;
    std::vector<uint8_t> memory_;
    int released_ = 0;
    bool maker_waits_ = false;
};

// Rows made where the caller's place(y) says, each kept until the reader takes it.
class placed_rows final : public rows_ahead {
public:
    placed_rows(int height, size_t row_bytes, const std::function<uint8_t*(int y)>& place)
        : rows_ahead(height, row_bytes), place_(place), placed_(static_cast<size_t>(height)) {}

private:
    uint8_t* room_for(int y) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) return nullptr;
        }
        // Only the maker writes here, and the reader reads a row once it is counted made.
        return placed_[static_cast<size_t>(y)] = place_(y);
    }
    const uint8_t* row(int y) override { return placed_[static_cast<size_t>(y)]; }

    const std::function<uint8_t*(int y)>& place_;
    std::vector<uint8_t*> placed_;
};

}  // namespace

threaded_rows::threaded_rows(pixel_rows& source) : threaded_rows(source, nullptr) {}

threaded_rows::threaded_rows(pixel_rows& source, std::function<uint8_t*(int y)> place)
    : pixel_rows(source.shape()), source_(source), place_(std::move(place)) {}

threaded_rows::~threaded_rows() {
    if (ahead_) ahead_->stop();
}

const uint8_t* threaded_rows::next(uint8_t* space) {
    if (!started_ && height() > 0) {
        started_ = true;
        if (place_)
            ahead_ = std::make_unique<placed_rows>(height(), shape().row_bytes(), place_);
        else
            ahead_ = std::make_unique<ring_rows>(height(), shape().row_bytes());
        if (!ahead_->start(source_)) ahead_.reset();  // no worker for it: the rows are made here
    }
    return ahead_ ? ahead_->take(error_) : next_here(space);
}

const uint8_t* threaded_rows::next_here(uint8_t* space) {
    uint8_t* target = place_ ? place_(made_here_++) : space;
    const uint8_t* row = place_ ? (next_into(source_, target) ? target : nullptr) : source_.next(space);
    if (!row) error_ = source_.error();
    return row;
}

}  // namespace gfx

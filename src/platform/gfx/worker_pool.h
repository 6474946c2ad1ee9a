// The one pool of threads the image work runs on: decoding ahead of an operation, bands of
// a filter, pieces of a PNG's deflate, pictures saved side by side. It is made when first
// needed and keeps its threads, idle, for the next work. A worker takes work only when it is
// free at once: while as many works run as the process has processors, or where it may run
// on one processor only, or where no thread can be had, the pool takes none, and the thread
// that offered the work does it itself when it needs it (the one fallback). So nothing waits
// for a worker, and a picture made by workers is the one its caller would have made alone.
// The work must not call into Ruby or trace: only the thread Ruby called may.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace gfx {

// The processors this process may run on, at least 1.
int usable_processors();

// Work running on a worker; wait() returns once it has ended and throws again what it threw.
// An empty one stands for work no worker took. Destroyed, it waits for the work to end.
class pool_work {
public:
    pool_work() = default;
    pool_work(pool_work&&) noexcept = default;
    pool_work& operator=(pool_work&& other) noexcept;
    ~pool_work();
    explicit operator bool() const { return state_ != nullptr; }
    // Whether the work has ended, without waiting for it.
    bool ended() const;
    void wait();

    struct state;

private:
    friend pool_work start_on_worker(std::function<void()> work);
    explicit pool_work(std::shared_ptr<state> state) : state_(std::move(state)) {}
    void wait_quietly() noexcept;
    std::shared_ptr<state> state_;
};

// work on a worker of the pool now, or an empty pool_work when none is free for it: the
// caller then does the work itself.
pool_work start_on_worker(std::function<void()> work);

// work(0) .. work(count - 1) side by side: each on a worker where one is free, the others on
// the calling thread, work(0) first. An exception is thrown again once every work has ended.
void run_side_by_side(size_t count, const std::function<void(size_t)>& work);

}  // namespace gfx

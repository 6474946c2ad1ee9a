#include "platform/gfx/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

int usable_processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(CPU_COUNT(&set), 1);
}

struct pool_work::state {
    std::function<void()> work;
    std::mutex lock;
    std::condition_variable ended_signal;
    bool ended = false;
    std::exception_ptr failure;

    std::exception_ptr run() noexcept {
        try {
            work();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    void end(std::exception_ptr thrown) {
        work = nullptr;  // what the work holds is let go before its caller goes on
        std::lock_guard<std::mutex> hold(lock);
        failure = thrown;
        ended = true;
        ended_signal.notify_all();
    }
};

namespace {

// Work is handed only to a worker that is idle or started for it, so none waits in a queue
// for one to come free. The busy workers are counted against the processors the process may
// run on at the time, so pictures written side by side share them.
class worker_pool {
public:
    bool start(const std::shared_ptr<pool_work::state>& work) {
        const int processors = usable_processors();
        const size_t most = processors > 1 ? static_cast<size_t>(processors) : 0;
        std::lock_guard<std::mutex> hold(lock_);
        const size_t busy = threads_ - idle_;
        if (busy + handed_.size() >= most) return false;
        if (idle_ == handed_.size()) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            ++threads_;
            ++idle_;
        }
        handed_.push_back(work);
        handed_signal_.notify_one();
        return true;
    }

private:
    [[noreturn]] void serve() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            handed_signal_.wait(hold, [this] { return !handed_.empty(); });
            std::shared_ptr<pool_work::state> work = std::move(handed_.front());
            handed_.pop_front();
            --idle_;
            hold.unlock();
            const std::exception_ptr failure = work->run();
            hold.lock();
            // Counted idle before the work is seen to end, so its caller may hand out the next.
            ++idle_;
            hold.unlock();
            work->end(failure);
            work.reset();
            hold.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable handed_signal_;
    std::deque<std::shared_ptr<pool_work::state>> handed_;  // each has an idle worker coming for it
    size_t threads_ = 0;
    size_t idle_ = 0;  // workers not running work, counting those started for work handed to them
};

// Made when first needed and never ended: its idle workers end with the process. Joined at
// exit, it would wait in a forked child for threads the child does not have.
worker_pool& pool() {
    static worker_pool& workers = *new worker_pool;
    return workers;
}

}  // namespace

pool_work& pool_work::operator=(pool_work&& other) noexcept {
    wait_quietly();
    state_ = std::move(other.state_);
    return *this;
}

pool_work::~pool_work() { wait_quietly(); }

bool pool_work::ended() const {
    if (!state_) return true;
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->ended;
}

void pool_work::wait() {
    if (!state_) return;
    std::shared_ptr<state> work = std::move(state_);
    std::unique_lock<std::mutex> hold(work->lock);
    work->ended_signal.wait(hold, [&] { return work->ended; });
    if (work->failure) std::rethrow_exception(work->failure);
}

void pool_work::wait_quietly() noexcept {
    try {
        wait();
    } catch (...) {
        // Its owner went on without the work's answer.
    }
}

pool_work start_on_worker(std::function<void()> work) {
    auto handed = std::make_shared<pool_work::state>();
    handed->work = std::move(work);
    if (!pool().start(handed)) return {};
    return pool_work(std::move(handed));
}

void run_side_by_side(size_t count, const std::function<void(size_t)>& work) {
    std::vector<pool_work> started(count);
    for (size_t i = 1; i < count; ++i) started[i] = start_on_worker([&work, i] { work(i); });
    std::exception_ptr failure;
    auto note = [&failure] {
        if (!failure) failure = std::current_exception();
    };
    // What no worker took runs here first, while the workers run theirs.
    for (size_t i = 0; i < count; ++i) {
        if (started[i]) continue;
        try {
            work(i);
        } catch (...) {
            note();
        }
    }
    for (pool_work& running : started) {
        try {
            running.wait();
        } catch (...) {
            note();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace gfx

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "image_fixtures.h"
#include "platform/gfx/threaded_rows.h"
#include "platform/gfx/worker_pool.h"

namespace {

// Rows of 4 pixels of 3 bytes, row y filled with y + 1, failing at row `fails_at`.
class counted_rows final : public gfx::pixel_rows {
public:
    counted_rows(int height, int fails_at) : pixel_rows({4, height, 3, false}), fails_at_(fails_at) {}
    const uint8_t* next(uint8_t* space) override {
        if (made_ == fails_at_) {
            error_ = "row " + std::to_string(made_) + " is damaged";
            return nullptr;
        }
        std::fill_n(space, shape().row_bytes(), static_cast<uint8_t>(++made_));
        return space;
    }

private:
    int fails_at_, made_ = 0;
};

}  // namespace

// Work is taken while fewer works run than the process has processors, none on one
// processor; what the pool does not take is the caller's. A work that ended frees its worker
// at once for the next.
TEST(WorkerPool, TakesWorkOnlyWhileAProcessorIsFreeForIt) {
    for (bool only_one : {false, true}) {
        processors_scope processors(only_one);
        const int usable = gfx::usable_processors();
        const int expected = usable > 1 ? usable : 0;
        for (int round = 0; round < 2; ++round) {
            std::mutex lock;
            std::condition_variable released_signal;
            bool released = false;
            std::vector<gfx::pool_work> running;
            for (;;) {
                gfx::pool_work work = gfx::start_on_worker([&] {
                    std::unique_lock<std::mutex> hold(lock);
                    released_signal.wait(hold, [&] { return released; });
                });
                if (!work) break;
                running.push_back(std::move(work));
                ASSERT_LE(static_cast<int>(running.size()), expected);
            }
            EXPECT_EQ(static_cast<int>(running.size()), expected) << (only_one ? "one processor" : "all") << ", round " << round;
            {
                std::lock_guard<std::mutex> hold(lock);
                released = true;
            }
            released_signal.notify_all();
            for (gfx::pool_work& work : running) work.wait();
        }
    }
}

// Every work runs once, works that hand out work of their own while the pool is full end
// too, and a failure is thrown on the caller once all have ended.
TEST(WorkerPool, RunsEveryWorkOnceAndThrowsAfterAllEnded) {
    const size_t outer = static_cast<size_t>(gfx::usable_processors()) * 2, inner = 5;
    std::vector<std::atomic<int>> runs(outer * inner);
    try {
        gfx::run_side_by_side(outer, [&](size_t i) {
            gfx::run_side_by_side(inner, [&](size_t j) { ++runs[i * inner + j]; });
            if (i == 1) throw std::runtime_error("work 1 failed");
        });
        ADD_FAILURE() << "the failure was not thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "work 1 failed");
    }
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "work " << i;
}

// Rows made ahead, into the ring or in place, come in order, a source's failure comes at its
// row with its reason, and a reader that stops early is not kept waiting for the maker, on
// one processor and on many.
TEST(ThreadedRows, GiveTheSourcesRowsItsFailureAndStopWithTheReader) {
    constexpr int height = 5000;
    struct {
        const char* what;
        int fails_at, read;
    } cases[] = {{"whole", -1, height}, {"failing", 3100, height}, {"stopped", -1, 7}};
    for (bool only_one : {false, true})
        for (bool placed : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (placed ? ", placed" : ", ring") + (only_one ? ", one processor" : ""));
                processors_scope processors(only_one);
                counted_rows source(height, c.fails_at);
                std::vector<uint8_t> picture(static_cast<size_t>(height) * 12), space(12);
                auto place = [&](int y) { return picture.data() + static_cast<size_t>(y) * 12; };
                {
                    gfx::threaded_rows rows = placed ? gfx::threaded_rows(source, place) : gfx::threaded_rows(source);
                    for (int y = 0; y < c.read; ++y) {
                        const uint8_t* row = rows.next(space.data());
                        if (y == c.fails_at) {
                            EXPECT_EQ(row, nullptr);
                            EXPECT_EQ(rows.error(), "row 3100 is damaged");
                            break;
                        }
                        ASSERT_NE(row, nullptr) << y;
                        EXPECT_EQ(row[11], static_cast<uint8_t>(y + 1)) << y;
                        if (placed) {
                            EXPECT_EQ(row, place(y));
                        }
                    }
                }
            }
}

#include "platform/gfx/row_bands.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/gfx/threaded_rows.h"

namespace gfx {

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr int fewest_band_rows = 4;

}  // namespace

std::vector<int> row_band_starts(int rows) {
    rows = std::max(rows, 0);
    const int bands = std::clamp(rows / fewest_band_rows, 1, usable_processors());
    std::vector<int> starts;
    for (int band = 0; band <= bands; ++band) starts.push_back(static_cast<int>(static_cast<long long>(rows) * band / bands));
    return starts;
}

void for_row_bands(const std::vector<int>& starts, const std::function<void(int first, int last)>& work) {
    const size_t bands = starts.size() - 1;
    std::vector<std::exception_ptr> failures(bands);
    auto run = [&](size_t band) {
        try {
            work(starts[band], starts[band + 1]);
        } catch (...) {
            failures[band] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(bands);
    for (size_t band = 1; band < bands; ++band) {
        try {
            threads.emplace_back(run, band);
        } catch (const std::system_error&) {
            run(band);  // no thread to be had: the band runs here
        }
    }
    if (bands > 0) run(0);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace gfx

#include "platform/gfx/row_bands.h"

#include <algorithm>

#include "platform/gfx/worker_pool.h"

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
    run_side_by_side(starts.size() - 1, [&](size_t band) { work(starts[band], starts[band + 1]); });
}

}  // namespace gfx

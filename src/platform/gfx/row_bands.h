// Work on a picture's rows split into bands, one band for each processor the process may
// run on, side by side on the workers of the pool (worker_pool.h) and the calling thread. On
// one processor, or for a picture of few rows, everything runs on the calling thread. The
// work must not call into Ruby or trace: only the calling thread may.
#pragma once

#include <functional>
#include <vector>

namespace gfx {

// Where a picture of `rows` rows is split: band i is rows [starts[i], starts[i + 1]); the
// last entry is rows.
std::vector<int> row_band_starts(int rows);

// work(first, last) for each band of starts, side by side. An exception in a band is thrown
// again on the calling thread once every band has ended.
void for_row_bands(const std::vector<int>& starts, const std::function<void(int first, int last)>& work);

}  // namespace gfx

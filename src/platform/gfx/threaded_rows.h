// Rows made on a worker of the pool (worker_pool.h) ahead of the reader, so reading, the
// operation and writing work side by side. The source is called from that worker alone, so
// it must not call into Ruby or trace; the reader reports its failures. Where the pool has
// no worker for it, each row is made when it is asked for, in the reader's own order.
#pragma once

#include <functional>
#include <memory>

#include "platform/gfx/pixel_rows.h"

namespace gfx {

class rows_ahead;  // the rows a worker makes, and the reader's and the maker's hand-over

class threaded_rows final : public pixel_rows {
public:
    // The rows are made into a ring of about a megabyte, the maker waiting for room.
    // source must outlive this object and is not touched by anyone else meanwhile.
    explicit threaded_rows(pixel_rows& source);
    // The rows are made straight into the caller's memory, each where place(y) says (called
    // by whoever makes the rows, in order), and handed out there: no ring, no copy, and the
    // maker never waits for room.
    threaded_rows(pixel_rows& source, std::function<uint8_t*(int y)> place);
    ~threaded_rows() override;
    const uint8_t* next(uint8_t* space) override;

private:
    const uint8_t* next_here(uint8_t* space);

    pixel_rows& source_;
    std::function<uint8_t*(int y)> place_;
    int made_here_ = 0;
    std::unique_ptr<rows_ahead> ahead_;  // made at the first row; null where the rows are made here
    bool started_ = false;
};

}  // namespace gfx

// Rows made on a thread of the library's own, a bounded number ahead of the reader, so
// reading, the operation and writing work side by side. The source is called from that
// thread alone, so it must not call into Ruby or trace; the reader reports its failures.
// Where the process may run on one processor only, no thread is started and each row is
// made when it is asked for, in the reader's own order.
#pragma once

#include <functional>
#include <memory>

#include "platform/gfx/pixel_rows.h"

namespace gfx {

class threaded_rows final : public pixel_rows {
public:
    // source must outlive this object and is not touched by anyone else meanwhile.
    explicit threaded_rows(pixel_rows& source);
    // The rows are made straight into the caller's memory, each where place(y) says (called
    // by whoever makes the rows, in order), and handed out there: no ring, no copy, and the
    // maker never waits for room.
    threaded_rows(pixel_rows& source, std::function<uint8_t*(int y)> place);
    ~threaded_rows() override;
    const uint8_t* next(uint8_t* space) override;

private:
    struct ring;
    pixel_rows& source_;
    std::function<uint8_t*(int y)> place_;
    int placed_ = 0;              // rows made in place without a thread
    std::unique_ptr<ring> ring_;  // null on one processor
};

// The processors this process may run on, at least 1.
int usable_processors();

}  // namespace gfx

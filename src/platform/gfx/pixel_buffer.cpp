#include "platform/gfx/pixel_buffer.h"

#include <sys/mman.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/gfx/image_limits.h"
#include "platform/gfx/worker_pool.h"

namespace gfx {

namespace {

// Ruby refuses huge pages for its whole process, for the sake of its heap after a fork.
// Where the kernel can narrow that to the memory that did not ask for them (Linux 6.18),
// the pictures that ask get them: each small page a picture touches first costs more than
// the pass that fills it. The rest of the process stays as Ruby set it.
void let_asked_memory_have_huge_pages() {
    static const bool narrowed = [] {
        constexpr unsigned long except_advised = 1UL << 1;  // PR_THP_DISABLE_EXCEPT_ADVISED
        return prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 1 && prctl(PR_SET_THP_DISABLE, 1, except_advised, 0, 0) == 0;
    }();
    static_cast<void>(narrowed);
}

}  // namespace

struct pixel_buffer::block {
    uint8_t* memory = nullptr;
    size_t bytes = 0;
    bool mapped = false;
    // Mapped memory from here to its end has its pages: rows lie bottom row first, and
    // decoders fill them top row first.
    size_t pages_from = 0;
    // The bands below pages_from, down to asked_from, each getting its pages on a worker
    // while the decoder fills the rows above: the first touch of fresh memory costs about
    // as much as decoding into it.
    struct band_ahead {
        pool_work work;
        size_t from;
    };
    std::deque<band_ahead> ahead;
    size_t asked_from = 0;

    // Large pictures are mapped on their own, asking for huge pages where the process
    // allows them, and get their pages as their rows are filled (give_pages_down_to).
    explicit block(size_t size) {
        if (size < huge_page) {
            memory = static_cast<uint8_t*>(std::malloc(size ? size : 1));
            bytes = memory ? size : 0;
            return;
        }
        size = (size + huge_page - 1) / huge_page * huge_page;
        void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) return;
        let_asked_memory_have_huge_pages();
        madvise(start, size, MADV_HUGEPAGE);
        memory = static_cast<uint8_t*>(start);
        bytes = pages_from = asked_from = size;
        mapped = true;
    }
    ~block() {
        settle();
        if (mapped)
            munmap(memory, bytes);
        else
            std::free(memory);
    }
    block(const block&) = delete;
    block& operator=(const block&) = delete;

    // The pages from offset on, given a band at a time in one call each: the page faults
    // of a fresh picture, one for each small page in a process that refuses huge ones (as
    // Ruby does), cost more than the pass that fills it. The next bands below get theirs
    // ahead, on workers where they are free.
    void give_pages_down_to(size_t offset) {
        if (offset >= pages_from) return;
        while (!ahead.empty() && offset < pages_from) {
            ahead.front().work.wait();
            pages_from = ahead.front().from;
            ahead.pop_front();
        }
        if (offset < pages_from) {
            const size_t from = offset / pages_band * pages_band;
            madvise(memory + from, pages_from - from, MADV_POPULATE_WRITE);
            pages_from = asked_from = from;
        }
        while (ahead.size() < bands_ahead && asked_from > 0) {
            const size_t below = asked_from > pages_band ? asked_from - pages_band : 0;
            uint8_t* start = memory + below;
            const size_t size = asked_from - below;
            pool_work work = start_on_worker([start, size] { madvise(start, size, MADV_POPULATE_WRITE); });
            if (!work) break;
            ahead.push_back({std::move(work), below});
            asked_from = below;
        }
    }
    // The bands asked for ahead are done.
    void settle() {
        for (band_ahead& band : ahead) band.work.wait();
        if (!ahead.empty()) pages_from = ahead.back().from;
        ahead.clear();
    }

    // The pages from offset on that the picture no longer uses go back to the system.
    void give_back_from(size_t offset) {
        settle();
        if (!mapped) return;
        const size_t from = (offset + huge_page - 1) / huge_page * huge_page;
        if (from < bytes) madvise(memory + from, bytes - from, MADV_DONTNEED);
    }

    static constexpr size_t huge_page = size_t{2} << 20;
    static constexpr size_t pages_band = 2 * huge_page;
    static constexpr size_t bands_ahead = 3;
};

bool pixel_buffer::allocate(int width, int height, int pixel_bytes, std::string& error) {
    error = check_image_size(width, height);
    if (!error.empty()) {
        release();
        return false;
    }
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(pixel_bytes) + 3) / 4 * 4;
    const size_t needed = stride * static_cast<size_t>(height);
    const bool keep = block_ && !shared() && block_->bytes >= needed && block_->bytes / 2 <= needed;
    if (!keep) {
        release();
        auto fresh = std::make_shared<block>(needed);
        if (!fresh->memory) {
            error = "out of memory";
            return false;
        }
        block_ = std::move(fresh);
        memory_ = block_->memory;
    }
    width_ = width, height_ = height, bytes_ = pixel_bytes, stride_ = stride;
    return true;
}

void pixel_buffer::release() {
    block_.reset();
    memory_ = nullptr;
    width_ = height_ = bytes_ = 0;
    stride_ = 0;
}

uint8_t* pixel_buffer::row_to_fill(int y) {
    uint8_t* row = top_row(y);
    block_->give_pages_down_to(static_cast<size_t>(row - memory_));
    return row;
}

bool pixel_buffer::make_own() {
    if (!shared()) return true;
    const size_t bytes = stride_ * static_cast<size_t>(height_);
    auto own = std::make_shared<block>(bytes);
    if (!own->memory) return false;
    std::memcpy(own->memory, block_->memory, bytes);
    block_ = std::move(own);
    memory_ = block_->memory;
    return true;
}

bool pixel_buffer::drop_fourth_bytes() {
    if (bytes_ != 4) return true;
    if (!make_own()) return false;
    const size_t narrow = (static_cast<size_t>(width_) * 3 + 3) / 4 * 4;
    // Rows and pixels only move toward the start, so going forward reads each byte before
    // it is overwritten; four pixels at a time are read whole before their 12 bytes are
    // written.
    for (int y = 0; y < height_; ++y) {
        const uint8_t* from = memory_ + static_cast<size_t>(y) * stride_;
        uint8_t* to = memory_ + static_cast<size_t>(y) * narrow;
        int x = 0;
        for (; x + 4 <= width_; x += 4, from += 16, to += 12) {
            uint32_t p[4];
            std::memcpy(p, from, sizeof p);
            const uint32_t packed[3] = {(p[0] & 0xFFFFFFu) | p[1] << 24, (p[1] >> 8 & 0xFFFFu) | p[2] << 16,
                                        (p[2] >> 16 & 0xFFu) | p[3] << 8};
            std::memcpy(to, packed, sizeof packed);
        }
        for (; x < width_; ++x, from += 4, to += 3) to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
    bytes_ = 3;
    stride_ = narrow;
    block_->give_back_from(narrow * static_cast<size_t>(height_));
    return true;
}

}  // namespace gfx

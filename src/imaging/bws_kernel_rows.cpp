// Square-kernel convolution, the engine of the named filters. The source rows a result
// needs are copied into a ring of padded rows, so every neighbour is read from the
// unchanged picture even when results are written in place.
#include "imaging/bws_kernel_rows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>
#include <vector>

#include "imaging/bws_fast_image.h"

namespace {

// Sums run one kernel tap at a time over a whole row, so the inner loop is a plain
// multiply-add over bytes that the compiler vectorises (see src/CMakeLists.txt).
template <class Sum>
void sum_row(const std::vector<uint8_t*>& ring, const std::vector<int>& kernel, int size, int bytes, size_t count,
             Sum* __restrict sums) {
    std::fill(sums, sums + count, Sum{0});
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const Sum weight = static_cast<Sum>(kernel[static_cast<size_t>(size) * static_cast<size_t>(r) + static_cast<size_t>(c)]);
            if (weight == 0) continue;
            const uint8_t* __restrict source = ring[static_cast<size_t>(r)] + static_cast<ptrdiff_t>(c) * bytes;
            for (size_t i = 0; i < count; ++i) sums[i] += weight * source[i];
        }
}

// The documented channel rule: integer division toward zero, then the offset, clamped.
uint8_t channel(long long sum, int divisor, int offset) {
    long long value = (divisor != 0 ? sum / divisor : sum) + offset;
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

struct kernel_rows::state {
    std::vector<int> kernel;
    int taps = 0, k = 0, divisor = 0, offset = 0, height = 0, bytes = 0;
    // Rows held: as many as the kernel is high, and one without a kernel, so every source
    // row is still read and a source that fails further down fails the result.
    int window = 1;
    size_t count = 0;  // bytes of a row
    gfx::pixel_rows* source = nullptr;
    // The smallest sum the kernel can make, and the channel rule read from a table when
    // the range of sums is small.
    long long lowest = 0;
    std::vector<uint8_t> table;
    // Sums of 16, 32 or 64 bits, the narrowest that the kernel cannot overflow.
    std::variant<std::vector<int16_t>, std::vector<int32_t>, std::vector<int64_t>> sums;
    // Ring row r holds source row y + r - k for result row y, padded with the corner
    // colour: k pixels on the left, window - 1 - k on the right, whole rows outside.
    std::vector<uint8_t> ring_memory;
    std::vector<uint8_t*> ring;
    std::vector<uint8_t> corner;
    int next_row = 0;
    bool started = false;

    size_t left() const { return static_cast<size_t>(k) * static_cast<size_t>(bytes); }
    size_t padded() const { return count + static_cast<size_t>(window - 1) * static_cast<size_t>(bytes); }
    void pad(uint8_t* target, size_t from, size_t to) const {
        for (size_t i = from; i < to; i += static_cast<size_t>(bytes)) std::memcpy(target + i, corner.data(), corner.size());
    }
    void pad_sides(uint8_t* target) const {
        pad(target, 0, left());
        pad(target, left() + count, padded());
    }
    bool load(uint8_t* target, int y) const {
        if (y < 0 || y >= height) {
            pad(target, 0, padded());
            return true;
        }
        pad_sides(target);
        return gfx::next_into(*source, target + left());
    }
    // Fills the ring for the first result row. Without a corner given, that is row 0, and
    // source row 0 comes first, as it gives the corner.
    bool start() {
        started = true;
        const bool corner_read = corner.empty();
        if (corner_read) {
            uint8_t* first = ring[static_cast<size_t>(k)];
            if (!gfx::next_into(*source, first + left())) return false;
            corner.assign(first + left(), first + left() + bytes);
            pad_sides(first);
        }
        for (int r = 0; r < window; ++r)
            if ((!corner_read || r != k) && !load(ring[static_cast<size_t>(r)], next_row + r - k)) return false;
        return true;
    }
    template <class Sum>
    void make_row(std::vector<Sum>& row_sums, uint8_t* target) const {
        sum_row(ring, kernel, taps, bytes, count, row_sums.data());
        for (size_t i = 0; i < count; i += static_cast<size_t>(bytes))
            for (size_t c = 0; c < 3; ++c)
                target[i + c] = table.empty() ? channel(row_sums[i + c], divisor, offset)
                                              : table[static_cast<size_t>(row_sums[i + c] - lowest)];
    }
};

kernel_rows::kernel_rows(const int* kernel, int size, int divisor, int offset, gfx::pixel_rows& source)
    : pixel_rows({source.width(), source.height(), source.pixel_bytes(), false}), state_(std::make_unique<state>()) {
    state& s = *state_;
    s.taps = std::max(size, 0);
    s.window = std::max(s.taps, 1);
    s.k = s.taps > 0 ? size / 2 : 0;
    s.kernel.assign(kernel, kernel + static_cast<ptrdiff_t>(s.taps) * s.taps);
    s.divisor = divisor;
    s.offset = offset;
    s.height = height();
    s.bytes = pixel_bytes();
    s.count = shape().row_bytes();
    s.source = &source;

    long long highest = 0;
    for (int weight : s.kernel) (weight < 0 ? s.lowest : highest) += 255LL * weight;
    if (highest - s.lowest < (1 << 20)) {
        s.table.resize(static_cast<size_t>(highest - s.lowest + 1));
        for (long long sum = s.lowest; sum <= highest; ++sum)
            s.table[static_cast<size_t>(sum - s.lowest)] = channel(sum, divisor, offset);
    }
    auto fits = [&](auto type) {
        using limits = std::numeric_limits<decltype(type)>;
        return s.lowest >= limits::min() && highest <= limits::max();
    };
    if (fits(int16_t{}))
        s.sums = std::vector<int16_t>(s.count);
    else if (fits(int32_t{}))
        s.sums = std::vector<int32_t>(s.count);
    else
        s.sums = std::vector<int64_t>(s.count);

    s.ring_memory.resize(s.padded() * static_cast<size_t>(s.window));
    for (int r = 0; r < s.window; ++r) s.ring.push_back(s.ring_memory.data() + s.padded() * static_cast<size_t>(r));
}

kernel_rows::kernel_rows(const int* kernel, int size, int divisor, int offset, gfx::pixel_rows& source, int first_row,
                         const uint8_t* corner)
    : kernel_rows(kernel, size, divisor, offset, source) {
    state_->next_row = first_row;
    state_->corner.assign(corner, corner + pixel_bytes());
}

kernel_rows::~kernel_rows() = default;

const uint8_t* kernel_rows::next(uint8_t* space) {
    state& s = *state_;
    bool loaded = false;
    if (!s.started) {
        loaded = s.start();
    } else {
        std::rotate(s.ring.begin(), s.ring.begin() + 1, s.ring.end());
        loaded = s.load(s.ring.back(), s.next_row + s.window - 1 - s.k);
    }
    if (!loaded) {
        error_ = s.source->error();
        return nullptr;
    }
    std::visit([&](auto& row_sums) { s.make_row(row_sums, space); }, s.sums);
    ++s.next_row;
    return space;
}

bool cl_fast_image::apply_kernel(const int* kernel, int size, int divisor, int offset) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    gfx::view_rows source(view());
    kernel_rows rows(kernel, size, divisor, offset, source);
    for (int y = 0; y < GetHeight(); ++y) rows.next(row(y));
    // The result replaces the image as a copy of it would, without the alpha flag.
    forget_alpha_channel();
    return true;
}

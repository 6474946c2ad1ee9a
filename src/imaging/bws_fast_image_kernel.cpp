// Square-kernel convolution, the engine of the named filters. Every neighbour is read from
// the unchanged image: the rows a result needs are copied into a ring of padded rows
// before any of them is overwritten, and results are written in place. A neighbour
// outside the image reads pixel (0, 0), so the top-left colour bleeds into every border.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "imaging/bws_fast_image.h"

namespace {

// Sums run one kernel tap at a time over a whole row, so the inner loop is a plain
// multiply-add over bytes that the compiler vectorises (see src/CMakeLists.txt).
template <class Sum>
void sum_row(const std::vector<uint8_t*>& ring, const int* kernel, int size, int bytes, size_t count, Sum* __restrict sums) {
    std::fill(sums, sums + count, Sum{0});
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const Sum weight = kernel[static_cast<ptrdiff_t>(size) * r + c];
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

bool cl_fast_image::apply_kernel(const int* kernel, int size, int divisor, int offset) {
    if (IsNull() || GetWidth() <= 0 || GetHeight() <= 0) return false;
    const int width = GetWidth(), height = GetHeight(), bytes = GetBPP() / 8;
    const int taps = std::max(size, 0), k = size / 2;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(bytes);

    // The smallest and largest sum the kernel can make decide the road: sums of 16, 32 or
    // 64 bits, the narrowest that cannot overflow, and the channel rule read from a table
    // when the range is small.
    long long lowest = 0, highest = 0;
    for (int i = 0; i < taps * taps; ++i) (kernel[i] < 0 ? lowest : highest) += 255LL * kernel[i];
    auto fits = [&](auto type) {
        using limits = std::numeric_limits<decltype(type)>;
        return lowest >= limits::min() && highest <= limits::max();
    };
    std::vector<uint8_t> table;
    if (highest - lowest < (1 << 20)) {
        table.resize(static_cast<size_t>(highest - lowest + 1));
        for (long long s = lowest; s <= highest; ++s) table[static_cast<size_t>(s - lowest)] = channel(s, divisor, offset);
    }

    // Ring row r holds source row y + r - k for the current row y, padded with the corner
    // colour: k pixels on the left, taps - 1 - k on the right, whole rows outside the image.
    const size_t padded = (static_cast<size_t>(width) + static_cast<size_t>(std::max(taps - 1, 0))) * bytes;
    std::vector<uint8_t> corner(row(0), row(0) + bytes);
    std::vector<uint8_t> ring_memory(padded * static_cast<size_t>(taps));
    std::vector<uint8_t*> ring(static_cast<size_t>(taps));
    for (int r = 0; r < taps; ++r) ring[static_cast<size_t>(r)] = ring_memory.data() + padded * static_cast<size_t>(r);
    auto load = [&](uint8_t* target, int source_row) {
        for (size_t i = 0; i < padded; i += static_cast<size_t>(bytes)) std::memcpy(target + i, corner.data(), corner.size());
        if (source_row >= 0 && source_row < height)
            std::memcpy(target + static_cast<size_t>(k) * bytes, row(source_row), count);
    };
    for (int r = 0; r < taps; ++r) load(ring[static_cast<size_t>(r)], r - k);

    auto convolve = [&](auto sum_type) {
        std::vector<decltype(sum_type)> sums(count);
        for (int y = 0; y < height; ++y) {
            sum_row(ring, kernel, taps, bytes, count, sums.data());
            uint8_t* target = row(y);
            for (size_t i = 0; i < count; i += static_cast<size_t>(bytes))
                for (size_t c = 0; c < 3; ++c)
                    target[i + c] = table.empty() ? channel(sums[i + c], divisor, offset)
                                                  : table[static_cast<size_t>(sums[i + c] - lowest)];
            if (taps > 0) {
                std::rotate(ring.begin(), ring.begin() + 1, ring.end());
                load(ring.back(), y + taps - k);
            }
        }
    };
    if (fits(int16_t{})) {
        convolve(int16_t{});
    } else if (fits(int32_t{})) {
        convolve(int32_t{});
    } else {
        convolve(int64_t{});
    }
    // The result replaces the image as a copy of it would, without the alpha flag.
    forget_alpha_channel();
    return true;
}

// Where a decoder that streams takes a file's bytes from: in order from the start, and a
// few bytes anywhere for checks made before the decode proper (a file in memory or on disk).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

class byte_source {
public:
    virtual ~byte_source() = default;
    virtual uint64_t size() const = 0;
    // Exactly count bytes at offset; false when they are not all there.
    virtual bool read_at(uint64_t offset, uint8_t* target, size_t count) = 0;
    // The next count bytes in order, the first call starting at offset 0; false when they
    // are not all there.
    virtual bool read(uint8_t* target, size_t count) = 0;
};

}  // namespace gfx

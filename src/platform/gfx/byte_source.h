// Where a decoder that streams takes a file's bytes from: in order from the start, or
// anywhere by offset (a file in memory or on disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// A file already in memory.
class memory_source final : public byte_source {
public:
    memory_source(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read_at(uint64_t offset, uint8_t* target, size_t count) override {
        if (offset > size_ || count > size_ - offset) return false;
        if (count > 0) std::memcpy(target, data_ + offset, count);  // an empty file may have no data pointer
        return true;
    }
    bool read(uint8_t* target, size_t count) override {
        if (!read_at(next_, target, count)) return false;
        next_ += count;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

}  // namespace gfx

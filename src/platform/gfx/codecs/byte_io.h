// Bounds-checked reading and simple writing of binary data for our own codecs. The reader
// takes the bytes of a file in memory or on disk through a window it holds, so a decoder
// that goes through its file in order holds a window, not the file. A read past the end
// never touches memory outside the data: it answers 0 and marks the reader as failed, and
// each decoder checks ok() before it trusts what it read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/byte_source.h"

namespace gfx::codecs {

class byte_reader {
public:
    explicit byte_reader(byte_source& input) : input_(input), size_(input.size()) {}

    bool ok() const { return ok_; }
    uint64_t pos() const { return pos_; }
    uint64_t size() const { return size_; }
    uint64_t left() const { return pos_ <= size_ ? size_ - pos_ : 0; }
    void seek(uint64_t pos) {
        if (pos > size_) ok_ = false;
        pos_ = pos;
    }
    void skip(uint64_t n) { seek(n <= left() ? pos_ + n : size_ + 1); }
    // Goes to pos to read a part of the file again, whatever failed before.
    void seek_afresh(uint64_t pos) {
        ok_ = true;
        seek(pos);
    }

    // The next byte without taking it; -1 at the end.
    int peek() { return hold(1) ? window_[pos_ - start_] : -1; }
    uint8_t u8() {
        if (pos_ >= start_ && pos_ < end_) return window_[pos_++ - start_];
        if (!hold(1)) {
            ok_ = false;
            return 0;
        }
        return window_[pos_++ - start_];
    }
    uint16_t le16() { return static_cast<uint16_t>(u8() | u8() << 8); }
    uint32_t le32() { return le16() | static_cast<uint32_t>(le16()) << 16; }
    uint16_t be16() { return static_cast<uint16_t>(u8() << 8 | u8()); }
    uint32_t be32() { return static_cast<uint32_t>(be16()) << 16 | be16(); }
    // A pointer to n bytes at the current position, valid until the next read, or null (and
    // failed) when they are missing.
    const uint8_t* take(size_t n) {
        if (n > left() || !hold(n)) {
            ok_ = false;
            pos_ = size_;
            return nullptr;
        }
        const uint8_t* p = window_.data() + (pos_ - start_);
        pos_ += n;
        return p;
    }

private:
    // The n bytes from the current position in the window; false when the file lacks them.
    // Going back (rows stored bottom row first), the window ends where the bytes asked for do.
    bool hold(size_t n) {
        if (pos_ >= start_ && pos_ <= end_ && n <= end_ - pos_) return true;
        if (pos_ > size_ || n > size_ - pos_) return false;
        const uint64_t span = std::max(n, window_bytes);
        uint64_t from = pos_;
        if (pos_ < start_) from = pos_ + n > span ? pos_ + n - span : 0;
        const size_t count = static_cast<size_t>(std::min(span, size_ - from));
        if (window_.size() < std::max<size_t>(count, 1)) window_.resize(std::max<size_t>(count, 1));
        start_ = end_ = 0;
        if (!input_.read_at(from, window_.data(), count)) return false;
        start_ = from, end_ = from + count;
        return true;
    }

    static constexpr size_t window_bytes = size_t{64} << 10;
    byte_source& input_;
    uint64_t size_;
    uint64_t pos_ = 0;
    bool ok_ = true;
    std::vector<uint8_t> window_;
    uint64_t start_ = 0, end_ = 0;  // the file offsets the window holds
};

// Part of another source, from offset on for size bytes, seen as a file of its own.
class source_window final : public byte_source {
public:
    source_window(byte_source& input, uint64_t offset, uint64_t size) : input_(input), offset_(offset), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read_at(uint64_t offset, uint8_t* target, size_t count) override {
        return offset <= size_ && count <= size_ - offset && input_.read_at(offset_ + offset, target, count);
    }
    bool read(uint8_t* target, size_t count) override {
        if (!read_at(next_, target, count)) return false;
        next_ += count;
        return true;
    }

private:
    byte_source& input_;
    uint64_t offset_, size_;
    uint64_t next_ = 0;
};

class byte_writer {
public:
    explicit byte_writer(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint32_t v) { out_.push_back(static_cast<uint8_t>(v)); }
    void le16(uint32_t v) { u8(v), u8(v >> 8); }
    void le32(uint32_t v) { le16(v), le16(v >> 16); }
    void be16(uint32_t v) { u8(v >> 8), u8(v); }
    void be32(uint32_t v) { be16(v >> 16), be16(v); }
    void append(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
    void text(const char* s) {
        while (*s) u8(static_cast<uint8_t>(*s++));
    }
    size_t size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace gfx::codecs

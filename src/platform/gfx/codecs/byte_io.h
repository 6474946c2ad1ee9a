// Bounds-checked reading and simple writing of binary headers for our own codecs. A read
// past the end never touches memory outside the data: it answers 0 and marks the reader
// as failed, and each decoder checks ok() before it trusts what it read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx::codecs {

class byte_reader {
public:
    byte_reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    size_t left() const { return pos_ <= size_ ? size_ - pos_ : 0; }
    void seek(size_t pos) {
        if (pos > size_) ok_ = false;
        pos_ = pos;
    }
    void skip(size_t n) { seek(n <= left() ? pos_ + n : size_ + 1); }

    // The next byte without taking it; -1 at the end.
    int peek() const { return pos_ < size_ ? data_[pos_] : -1; }
    uint8_t u8() {
        if (pos_ >= size_) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    uint16_t le16() { return static_cast<uint16_t>(u8() | u8() << 8); }
    uint32_t le32() { return le16() | static_cast<uint32_t>(le16()) << 16; }
    uint16_t be16() { return static_cast<uint16_t>(u8() << 8 | u8()); }
    uint32_t be32() { return static_cast<uint32_t>(be16()) << 16 | be16(); }
    // A pointer to n bytes at the current position, or null (and failed) when they are missing.
    const uint8_t* take(size_t n) {
        if (n > left()) {
            ok_ = false;
            pos_ = size_;
            return nullptr;
        }
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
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

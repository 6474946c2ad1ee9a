// Reading picture files: whole into memory for the decoders that work on bytes, or in
// pieces for those that stream.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/gfx/byte_source.h"

namespace gfx {

// An allocator whose resize leaves new bytes as they are, for buffers about to be filled.
template <class T>
struct uninitialised_allocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = uninitialised_allocator<U>;
    };
    uninitialised_allocator() = default;
    template <class U>
    uninitialised_allocator(const uninitialised_allocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using file_bytes = std::vector<uint8_t, uninitialised_allocator<uint8_t>>;

// A regular file within the file limit, open for reading; reads in order go through a
// small buffer.
class image_file final : public byte_source {
public:
    image_file() = default;
    ~image_file() override;
    image_file(const image_file&) = delete;
    image_file& operator=(const image_file&) = delete;

    // False with a reason when the file cannot be opened or read, or exceeds the file limit.
    bool open(const std::string& path, std::string& error);
    uint64_t size() const override { return size_; }
    bool read_at(uint64_t offset, uint8_t* target, size_t count) override;
    bool read(uint8_t* target, size_t count) override;
    // The bytes at offset, up to count or the end of the file, whichever comes first.
    size_t read_up_to(uint64_t offset, uint8_t* target, size_t count);
    // The whole file, as much of it as can be read, into a byte vector (file_bytes is
    // not cleared before it is filled).
    template <class Bytes>
    void read_all(Bytes& bytes) {
        bytes.resize(static_cast<size_t>(size_));
        bytes.resize(read_up_to(0, bytes.data(), bytes.size()));
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t next_ = 0;  // file offset of the next byte read in order
    std::vector<uint8_t> buffer_;
    size_t buffer_start_ = 0, buffer_end_ = 0;
};

// The file's bytes; false with a reason when it cannot be read or exceeds the file limit.
template <class Bytes>
bool read_image_file(const std::string& path, Bytes& bytes, std::string& error) {
    bytes.clear();
    image_file file;
    if (!file.open(path, error)) return false;
    file.read_all(bytes);
    return true;
}

}  // namespace gfx

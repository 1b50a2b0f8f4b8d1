/*
 * Keeps the stream's bytes in a vector with the position in pos_. Writes grow the vector, and
 * seeks stay within its current size.
 */
#include "framework/streams/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace {
// Positions are 32-bit signed on every stream.
constexpr size_t kMaxSize = 0x7FFFFFFF;
}  // namespace

TMemoryStream::TMemoryStream(std::span<const uint8_t> bytes)
    : data_(bytes.begin(), bytes.begin() + std::min(bytes.size(), kMaxSize)) {}

bool TMemoryStream::DoRead(void* buffer, size_t count) {
    // Cannot underflow, because DoSeek keeps pos_ no larger than the size. A short read leaves
    // pos_ at the end, and TStream::Read then zero-fills the buffer.
    if (count > data_.size() - pos_) {
        pos_ = data_.size();
        return false;
    }
    std::memcpy(buffer, data_.data() + pos_, count);
    pos_ += count;
    return true;
}

bool TMemoryStream::DoWrite(const void* buffer, size_t count) {
    if (count > kMaxSize - pos_) return false;
    // For example, writing 4 bytes at position 8 of a 10-byte stream grows it to 12 bytes.
    if (pos_ + count > data_.size()) data_.resize(pos_ + count);
    std::memcpy(data_.data() + pos_, buffer, count);
    pos_ += count;
    return true;
}

bool TMemoryStream::DoSeek(int32_t position) {
    // Seeking exactly to the end is allowed, but not beyond it.
    if (size_t(position) > data_.size()) return false;
    pos_ = size_t(position);
    return true;
}

bool TMemoryStream::DoTruncate() {
    data_.resize(pos_);
    return true;
}

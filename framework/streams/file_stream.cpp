/*
 * Opens a descriptor by mode and moves bytes with pread and pwrite at the position held in pos_,
 * so the descriptor's own offset is never used. TBufStream keeps one window of the file in
 * buffer_, starting at bufStart_. The window holds either read-ahead bytes or, while dirty_, bytes
 * not yet written. It writes a dirty window back before any read, size query, truncation or
 * destruction. Failures go through FileError, which records errno as ErrorInfo.
 */
#include "framework/streams/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Positions are signed 32-bit, so a file is never read or written beyond this offset.
constexpr int32_t kMaxPosition = 0x7FFFFFFF;

// Only the four stream modes map to open flags. Any other value answers -1, and the constructor
// reports it as stInitError with EINVAL.
int OpenFlags(uint16_t mode) {
    switch (mode) {
        case stCreate:
            return O_RDWR | O_CREAT | O_TRUNC;
        case stOpenRead:
            return O_RDONLY;
        case stOpenWrite:
            return O_WRONLY;
        case stOpen:
            return O_RDWR;
        default:
            return -1;
    }
}

}  // namespace

TDosStream::TDosStream(const std::string& fileName, uint16_t mode) {
    const int flags = OpenFlags(mode);
    if (flags < 0) {
        Error(stInitError, EINVAL);
        return;
    }
    // open is retried while a signal interrupts it. O_CLOEXEC keeps the descriptor out of child
    // processes, and the 0666 permissions matter only when stCreate creates the file.
    do {
        handle_ = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
    } while (handle_ < 0 && errno == EINTR);
    if (handle_ < 0) Error(stInitError, int16_t(errno));
}

TDosStream::~TDosStream() {
    if (handle_ >= 0) ::close(handle_);
}

// Answers false so that callers can write "return FileError(code)". Error keeps only the first
// failure's code and errno.
bool TDosStream::FileError(int16_t code) {
    Error(code, int16_t(errno));
    return false;
}

// Loops until count bytes arrive or the file ends. Stopping early at end of file still answers
// true with *got < count, so each caller decides whether a short read is an error.
bool TDosStream::ReadAt(int32_t position, void* buffer, size_t count, size_t* got) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(handle_, out + done, count - done, off_t(position) + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileError(stReadError);
        if (n == 0) break;  // end of file
        done += size_t(n);
    }
    *got = done;
    return true;
}

bool TDosStream::WriteAt(int32_t position, const void* buffer, size_t count) {
    // Refuses writes whose end would pass kMaxPosition. For example, at position 0x7FFFFFF0 only
    // 15 bytes fit, so a 32-byte write fails before anything is written.
    if (count > size_t(kMaxPosition - position)) return FileError(stWriteError);
    const auto* in = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(handle_, in + done, count - done, off_t(position) + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        // A write that accepts no bytes counts as a failure, so the loop cannot spin forever.
        if (n <= 0) return FileError(stWriteError);
        done += size_t(n);
    }
    return true;
}

bool TDosStream::DoRead(void* buffer, size_t count) {
    size_t got = 0;
    if (!ReadAt(pos_, buffer, count, &got)) return false;
    // pos_ advances by what was actually read, even when the read falls short of count.
    pos_ += int32_t(got);
    if (got < count) {
        Error(stReadError, 0);  // past the end of the file
        return false;
    }
    return true;
}

bool TDosStream::DoWrite(const void* buffer, size_t count) {
    if (!WriteAt(pos_, buffer, count)) return false;
    pos_ += int32_t(count);
    return true;
}

// Only records the position. A later write past the end extends the file from there.
bool TDosStream::DoSeek(int32_t position) {
    pos_ = position;
    return true;
}

int32_t TDosStream::DoGetSize() {
    struct stat st {};
    if (::fstat(handle_, &st) != 0) {
        FileError(stError);
        return -1;
    }
    // Sizes above kMaxPosition are reported as kMaxPosition.
    return int32_t(std::min<off_t>(st.st_size, kMaxPosition));
}

bool TDosStream::DoTruncate() {
    if (::ftruncate(handle_, off_t(pos_)) != 0) return FileError(stError);
    return true;
}

// The buffer never holds fewer than 16 bytes, whatever size is asked for.
TBufStream::TBufStream(const std::string& fileName, uint16_t mode, uint16_t bufferSize)
    : TDosStream(fileName, mode), buffer_(std::max<uint16_t>(bufferSize, 16)) {}

TBufStream::~TBufStream() {
    // Bytes already accepted reach the file even when a later operation failed, as they would
    // on an unbuffered stream.
    if (handle_ >= 0) DoFlush();
}

// A clean window is simply dropped. dirty_ is cleared before the write, so a failed write-back is
// not tried again by the destructor.
bool TBufStream::DoFlush() {
    if (!dirty_) {
        bufLen_ = 0;
        return true;
    }
    dirty_ = false;
    const size_t len = bufLen_;
    bufLen_ = 0;
    return WriteAt(bufStart_, buffer_.data(), len);
}

// bufLen_ may come back short near the end of the file, and 0 at or past it.
bool TBufStream::Fill() {
    if (!DoFlush()) return false;
    bufStart_ = pos_;
    return ReadAt(pos_, buffer_.data(), buffer_.size(), &bufLen_);
}

bool TBufStream::DoRead(void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    if (dirty_ && !DoFlush()) return false;
    while (count > 0) {
        // For example, with bufStart_ 100 and bufLen_ 50, pos_ 120 is inside the window at offset
        // 20, but pos_ 150 is not.
        const bool inBuffer = pos_ >= bufStart_ && size_t(pos_ - bufStart_) < bufLen_;
        if (!inBuffer) {
            // A read at least as large as the buffer skips it, and the stale window is dropped.
            if (count >= buffer_.size()) {  // large reads go straight to the file
                bufLen_ = 0;
                return TDosStream::DoRead(out, count);
            }
            if (!Fill()) return false;
            if (bufLen_ == 0) {
                Error(stReadError, 0);  // past the end of the file
                return false;
            }
        }
        const size_t offset = size_t(pos_ - bufStart_);
        const size_t n = std::min(count, bufLen_ - offset);
        std::memcpy(out, buffer_.data() + offset, n);
        out += n;
        count -= n;
        pos_ += int32_t(n);
    }
    return true;
}

bool TBufStream::DoWrite(const void* buffer, size_t count) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    if (count > size_t(kMaxPosition - pos_)) return FileError(stWriteError);
    // Written bytes are collected while they continue the buffer; anything else writes it back.
    const bool continues = dirty_ && pos_ == bufStart_ + int32_t(bufLen_);
    if (!continues) {
        if (!DoFlush()) return false;
        bufStart_ = pos_;
    }
    while (count > 0) {
        // A full window is written back, and the next one starts at the current position.
        if (bufLen_ == buffer_.size()) {
            if (!DoFlush()) return false;
            bufStart_ = pos_;
        }
        const size_t n = std::min(count, buffer_.size() - bufLen_);
        std::memcpy(buffer_.data() + bufLen_, in, n);
        bufLen_ += n;
        dirty_ = true;
        in += n;
        count -= n;
        pos_ += int32_t(n);
    }
    return true;
}

int32_t TBufStream::DoGetSize() {
    // Pending bytes are written first, so the size includes them.
    if (dirty_ && !DoFlush()) return -1;
    return TDosStream::DoGetSize();
}

bool TBufStream::DoTruncate() {
    // The flush also drops read-ahead, so no bytes beyond the new end remain in the buffer.
    if (!DoFlush()) return false;
    return TDosStream::DoTruncate();
}

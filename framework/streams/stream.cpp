/*
 * Runs the public stream operations on top of the subclasses' Do hooks, and each checks Status
 * first. After the first error, reads yield zeros, writes, seeks and truncations do nothing, and
 * positions and sizes read -1. Integers are little-endian, and strings carry a one-byte length. A
 * stack of fixup frames collects pending references by index.
 */
#include "framework/streams/stream.h"

#include <cstring>

// The first error wins, so ErrorInfo keeps the errno of the original failure.
void TStream::Error(int16_t code, int16_t info) {
    if (Status != stOk) return;
    Status = code;
    ErrorInfo = info;
}

void TStream::Reset() {
    Status = stOk;
    ErrorInfo = 0;
}

void TStream::Read(void* buffer, size_t count) {
    if (count == 0) return;
    if (Status == stOk && DoRead(buffer, count)) return;
    Error(stReadError, 0);
    // The buffer is zeroed so that callers parse defined values. For example, ReadU16 answers 0 on
    // a cut stream.
    std::memset(buffer, 0, count);
}

void TStream::Write(const void* buffer, size_t count) {
    if (count == 0 || Status != stOk) return;
    if (!DoWrite(buffer, count)) Error(stWriteError, 0);
}

void TStream::Seek(int32_t position) {
    if (Status != stOk) return;
    if (position < 0 || !DoSeek(position)) Error(stError, 0);
}

int32_t TStream::GetPos() {
    return Status == stOk ? DoGetPos() : -1;
}

int32_t TStream::GetSize() {
    return Status == stOk ? DoGetSize() : -1;
}

void TStream::Truncate() {
    if (Status == stOk && !DoTruncate()) Error(stError, 0);
}

void TStream::Flush() {
    if (Status == stOk && !DoFlush()) Error(stWriteError, 0);
}

uint32_t TStream::Remaining() {
    if (Status != stOk) return 0;
    const int32_t size = DoGetSize();
    const int32_t pos = DoGetPos();
    // For example, size 100 at position 40 leaves 60. A position past the end leaves 0.
    return size > pos && pos >= 0 ? uint32_t(size - pos) : 0;
}

void TStream::Skip(uint32_t count) {
    if (Status != stOk || count == 0) return;
    if (count > Remaining()) {
        Error(stReadError, 0);
        return;
    }
    // The sum is computed unsigned, and the check above keeps it no larger than the size.
    Seek(int32_t(uint32_t(DoGetPos()) + count));
}

uint8_t TStream::ReadU8() {
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

uint16_t TStream::ReadU16() {
    uint8_t b[2];
    Read(b, 2);
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t TStream::ReadU32() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void TStream::WriteU8(uint8_t value) {
    Write(&value, 1);
}

void TStream::WriteU16(uint16_t value) {
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    Write(b, 2);
}

void TStream::WriteU32(uint32_t value) {
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                          uint8_t(value >> 24)};
    Write(b, 4);
}

std::string TStream::ReadStr() {
    // The length byte bounds the allocation at 255, and a cut stream reads as zeros.
    std::string text(ReadU8(), '\0');
    Read(text.data(), text.size());
    // A cut string comes back empty rather than as zero bytes.
    if (Status != stOk) text.clear();
    return text;
}

void TStream::WriteStr(std::string_view text) {
    // Longer text is cut to 255 bytes, so the length byte matches what follows.
    if (text.size() > 255) text = text.substr(0, 255);
    WriteU8(uint8_t(text.size()));
    Write(text.data(), text.size());
}

void TStream::BeginFixups() {
    fixupFrames_.emplace_back();
}

std::vector<TStream::Fixup> TStream::EndFixups() {
    if (fixupFrames_.empty()) return {};
    std::vector<Fixup> frame = std::move(fixupFrames_.back());
    fixupFrames_.pop_back();
    return frame;
}

void TStream::AddFixup(uint16_t index, std::function<void(TStreamable*)> apply) {
    // Index 0, and calls made outside any frame, are dropped.
    if (index == 0 || fixupFrames_.empty()) return;
    fixupFrames_.back().push_back({index, std::move(apply)});
}

size_t TStream::FixupMark() const {
    return fixupFrames_.empty() ? 0 : fixupFrames_.back().size();
}

// With a mark taken from FixupMark, a caller can discard the fixups added after that point.
void TStream::DropFixupsFrom(size_t mark) {
    if (!fixupFrames_.empty() && mark < fixupFrames_.back().size())
        fixupFrames_.back().resize(mark);
}

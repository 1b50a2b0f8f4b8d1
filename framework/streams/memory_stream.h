// TMemoryStream: a stream over a growable byte vector. Used for tests, for the fuzz target and
// wherever a record is built in memory before it is written out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/streams/stream.h"

class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return data_; }

  protected:
    bool DoRead(void* buffer, size_t count) override;
    bool DoWrite(const void* buffer, size_t count) override;
    bool DoSeek(int32_t position) override;
    int32_t DoGetPos() override { return int32_t(pos_); }
    int32_t DoGetSize() override { return int32_t(data_.size()); }
    bool DoTruncate() override;

  private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};

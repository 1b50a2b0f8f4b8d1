// File streams.
//
// TDosStream reads and writes a file directly; TBufStream adds a buffer of a given size in front
// of it. A file that cannot be opened leaves the stream with stInitError and errno in ErrorInfo.
// The file is closed by the destructor (a buffered stream writes its buffer back first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/streams/stream.h"

inline constexpr uint16_t stCreate = 0x3C00;     // create or empty the file, read and write
inline constexpr uint16_t stOpenRead = 0x3D00;   // existing file, read-only
inline constexpr uint16_t stOpenWrite = 0x3D01;  // existing file, write-only
inline constexpr uint16_t stOpen = 0x3D02;       // existing file, read and write

class TDosStream : public TStream {
  public:
    TDosStream(const std::string& fileName, uint16_t mode);
    ~TDosStream() override;

  protected:
    bool DoRead(void* buffer, size_t count) override;
    bool DoWrite(const void* buffer, size_t count) override;
    bool DoSeek(int32_t position) override;
    int32_t DoGetPos() override { return pos_; }
    int32_t DoGetSize() override;
    bool DoTruncate() override;

    // Unbuffered transfers at a file position, for the buffered stream.
    bool ReadAt(int32_t position, void* buffer, size_t count, size_t* got);
    [[nodiscard]] bool WriteAt(int32_t position, const void* buffer, size_t count);
    bool FileError(int16_t code);

    int handle_ = -1;
    int32_t pos_ = 0;
};

class TBufStream : public TDosStream {
  public:
    TBufStream(const std::string& fileName, uint16_t mode, uint16_t bufferSize);
    ~TBufStream() override;

  protected:
    bool DoRead(void* buffer, size_t count) override;
    bool DoWrite(const void* buffer, size_t count) override;
    int32_t DoGetSize() override;
    bool DoTruncate() override;
    bool DoFlush() override;

  private:
    // The buffer holds the file's bytes from bufStart_ on: read-ahead data, or (when dirty_)
    // written bytes that have not reached the file yet.
    bool Fill();
    std::vector<uint8_t> buffer_;
    int32_t bufStart_ = 0;
    size_t bufLen_ = 0;
    bool dirty_ = false;
};

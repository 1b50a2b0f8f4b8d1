// TStream: the byte stream that object records, desktop files and help files are read from and
// written to.
//
// The status is sticky: the first failure sets Status (and ErrorInfo) and every later operation
// does nothing. Once the status is not stOk, reads fill their buffer with zero bytes, writes write
// nothing and seeks do not move, so a caller can run a whole sequence of reads or writes and
// inspect Status once at the end. All multi-byte numbers are little-endian.
//
// Derived streams implement the protected Do* operations; they never see a call after an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStream;

// The base of every class whose objects go on a stream with Put and come back with Get (see
// streamable.h for the registration).
class TStreamable {
  public:
    virtual ~TStreamable() = default;
    virtual void Store(TStream& s) const;
};

// The longest counted string: a length byte and up to 255 characters. It bounds every text the
// program keeps in a counted form: file names, window titles, history entries, input lines.
inline constexpr size_t kMaxStringLength = 255;

inline constexpr int16_t stOk = 0;
inline constexpr int16_t stError = -1;       // access error (bad seek, operation not supported)
inline constexpr int16_t stInitError = -2;   // the stream could not be opened or created
inline constexpr int16_t stReadError = -3;   // read past the end or a failed read
inline constexpr int16_t stWriteError = -4;  // a failed write
inline constexpr int16_t stGetError = -5;    // Get met an unregistered id or an unusable record
inline constexpr int16_t stPutError = -6;    // Put of an object whose type is not registered

class TStream {
  public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    int16_t Status = stOk;
    int16_t ErrorInfo = 0;  // errno for file errors, the type id for Get/Put errors

    // Records the first failure; later ones are ignored so the first cause stays visible.
    virtual void Error(int16_t code, int16_t info);
    // Clears the status so the stream can be used again.
    void Reset();
    [[nodiscard]] bool Ok() const { return Status == stOk; }

    void Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    void Seek(int32_t position);
    int32_t GetPos();   // -1 once the status is not stOk
    int32_t GetSize();  // -1 once the status is not stOk
    void Truncate();    // cuts the stream at the current position
    void Flush();
    // Bytes between the position and the end; 0 once the status is not stOk. Readers check counts
    // against it before allocating anything.
    uint32_t Remaining();
    // Moves forward over `count` bytes; past the end is a read error.
    void Skip(uint32_t count);

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int16_t ReadI16() { return int16_t(ReadU16()); }
    int32_t ReadI32() { return int32_t(ReadU32()); }
    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteI16(int16_t value) { WriteU16(uint16_t(value)); }
    void WriteI32(int32_t value) { WriteU32(uint32_t(value)); }

    // Counted strings: a length byte, then the characters. Longer texts are cut to 255.
    std::string ReadStr();
    void WriteStr(std::string_view text);

    // Objects: a 16-bit type id, then the record of the registered type; id 0 for no object.
    // Put of an unregistered type sets stPutError and writes nothing. Get of an unknown id sets
    // stGetError and answers no object. Both are defined with the type registry.
    void Put(const TStreamable* object);
    [[nodiscard]] std::unique_ptr<TStreamable> Get();
    // Get, keeping the object only when it is a T; anything else is disposed and stGetError set.
    template <typename T>
    [[nodiscard]] std::unique_ptr<T> GetAs();

    // References between views of one group are stored as indexes and resolved once the whole
    // group has been read. A group's load opens a frame, its subviews add fixups, and the group
    // resolves them when it closes the frame.
    struct Fixup {
        uint16_t Index;                           // 1-based, from the front-most subview
        std::function<void(TStreamable*)> Apply;  // stores the resolved object (or nullptr)
    };
    void BeginFixups();
    std::vector<Fixup> EndFixups();
    // Adds a fixup to the innermost open frame; with no open frame the reference stays null.
    void AddFixup(uint16_t index, std::function<void(TStreamable*)> apply);
    size_t FixupMark() const;
    void DropFixupsFrom(size_t mark);

  protected:
    virtual bool DoRead(void* buffer, size_t count) = 0;
    virtual bool DoWrite(const void* buffer, size_t count) = 0;
    virtual bool DoSeek(int32_t position) = 0;
    virtual int32_t DoGetPos() = 0;
    virtual int32_t DoGetSize() = 0;
    virtual bool DoTruncate() = 0;
    virtual bool DoFlush() { return true; }

  private:
    friend class TStreamGetGuard;
    std::vector<std::vector<Fixup>> fixupFrames_;
    int getDepth_ = 0;
};

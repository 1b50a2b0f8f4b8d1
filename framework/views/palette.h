// A palette: a counted string of one-byte entries. A view's colour index i (from 1) is looked up
// as entry i of its palette; the result is an index into the owner's palette, and so on up to
// the application, whose palette holds the attribute bytes themselves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Invariant: at most 255 entries; entry 0 is never used (indexes start at 1).
class TPalette {
  public:
    TPalette() = default;
    TPalette(std::initializer_list<uint8_t> entries) : entries_(entries) { Trim(); }
    // From a string literal of bytes, for palettes written as "\x08\x09\x0A".
    explicit TPalette(std::string_view bytes) : entries_(bytes.begin(), bytes.end()) { Trim(); }

    // The number of entries.
    int Size() const { return static_cast<int>(entries_.size()); }
    // Entry index (1-based); 0 for an index outside the palette.
    uint8_t At(int index) const {
        return index >= 1 && index <= Size() ? entries_[static_cast<size_t>(index - 1)] : 0;
    }
    uint8_t operator[](int index) const { return At(index); }
    // Writes entry index (1-based); indexes outside the palette are ignored.
    void Set(int index, uint8_t value) {
        if (index >= 1 && index <= Size()) entries_[static_cast<size_t>(index - 1)] = value;
    }
    const uint8_t* Data() const { return entries_.data(); }
    uint8_t* Data() { return entries_.data(); }
    void Resize(int size) { entries_.resize(static_cast<size_t>(size > 255 ? 255 : size)); }

    friend bool operator==(const TPalette&, const TPalette&) = default;

  private:
    void Trim() {
        if (entries_.size() > 255) entries_.resize(255);
    }
    std::vector<uint8_t> entries_;
};

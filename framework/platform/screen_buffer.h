// A rectangle of character cells as the PC text screen held them: one code page 437 byte and one
// attribute byte (low nibble foreground, high nibble background) per cell. Views compose into a
// ScreenBuffer; a Terminal presents it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace term {

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;

    friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2, "cells compare and copy as memory");

struct ScreenSize {
    int width = 80;
    int height = 25;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// Sizes outside this range are treated as unknown (see SaneSize).
inline constexpr int kMaxScreenWidth = 1000;
inline constexpr int kMaxScreenHeight = 500;

// The size to use for a reported size: 80x25 when the report is 0 or absurd.
ScreenSize SaneSize(int width, int height);

// Invariant: cells_.size() == width * height; every access is bounds-checked by the caller
// through InBounds or clipped by the drawing code above.
class ScreenBuffer {
  public:
    ScreenBuffer() : ScreenBuffer(ScreenSize{}) {}
    explicit ScreenBuffer(ScreenSize size);

    ScreenSize Size() const { return size_; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }

    // Resizes and fills every cell with the blank cell.
    void Resize(ScreenSize size);
    void Fill(Cell cell);

    bool InBounds(int x, int y) const {
        return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
    }
    Cell& At(int x, int y) { return cells_[static_cast<size_t>(y) * size_.width + x]; }
    const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * size_.width + x]; }
    Cell* Row(int y) { return &cells_[static_cast<size_t>(y) * size_.width]; }
    const Cell* Row(int y) const { return &cells_[static_cast<size_t>(y) * size_.width]; }

    // Cells are plain bytes: whole buffers compare as memory.
    friend bool operator==(const ScreenBuffer& a, const ScreenBuffer& b) {
        return a.size_ == b.size_ &&
               std::memcmp(a.cells_.data(), b.cells_.data(), sizeof(Cell) * a.cells_.size()) == 0;
    }

  private:
    ScreenSize size_;
    std::vector<Cell> cells_;
};

// Where the hardware cursor stands and how it looks.
struct CursorState {
    int x = 0;
    int y = 0;
    bool visible = false;
    bool block = false;  // block while overwriting, underline while inserting

    friend bool operator==(const CursorState&, const CursorState&) = default;
};

}  // namespace term

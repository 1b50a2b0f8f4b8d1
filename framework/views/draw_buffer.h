// A line of character cells that a view fills and then writes to the screen with WriteLine or
// WriteBuf. Wide enough for the widest terminal; every move stops at the buffer's end.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/platform/screen_buffer.h"

using TScreenCell = term::Cell;

// The widest line a view can draw.
inline constexpr int kMaxViewWidth = term::kMaxScreenWidth;

class TDrawBuffer {
  public:
    // count copies of c from indent on; attr 0 keeps each cell's attribute, c 0 its character.
    void MoveChar(int indent, char c, uint8_t attr, int count);
    // The characters of str from indent on in attr (0 keeps the attribute); answers the number
    // of cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // Like MoveStr with a pair of attributes: the low byte for normal text, the high byte for
    // text between "~" marks (each "~" toggles and takes no cell). Answers the cells written.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    // count characters from source in attr (0 keeps the attribute).
    void MoveBuf(int indent, const void* source, uint8_t attr, int count);
    // count cells copied as they are.
    void MoveCells(int indent, const TScreenCell* source, int count);
    void PutChar(int indent, char c);
    void PutAttribute(int indent, uint8_t attr);

    const TScreenCell* Data() const { return cells_.data(); }
    TScreenCell* Data() { return cells_.data(); }
    TScreenCell& operator[](int i) { return cells_[static_cast<size_t>(i)]; }
    const TScreenCell& operator[](int i) const { return cells_[static_cast<size_t>(i)]; }
    static constexpr int Length() { return kMaxViewWidth; }

  private:
    std::array<TScreenCell, kMaxViewWidth> cells_{};
};

// The length of a string shown with MoveCStr: its characters without the "~" marks.
int CStrLen(std::string_view str);
// The hot letter of a "~"-marked text, upper-cased; 0 when there is none.
char HotKey(std::string_view text);

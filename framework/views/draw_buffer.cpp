/*
 * Fills the fixed row of cells inside TDrawBuffer. Each writer except MoveCStr first asks Room how
 * many cells fit from indent, so an indent or count out of range writes nothing instead of going
 * past the array. MoveCStr checks the end itself, because its "~" marks take no cell. CStrLen and
 * HotKey read the same "~" markup without a buffer.
 */
#include "framework/views/draw_buffer.h"

#include <algorithm>
#include <cctype>

namespace {

// How many cells from indent on fit into the buffer, at most want.
int Room(int indent, int want) {
    // A negative indent, an indent at or past the end, or want <= 0 gives 0. An indent two cells
    // before the end with want = 5 gives 2.
    if (indent < 0 || indent >= kMaxViewWidth || want <= 0) return 0;
    return std::min(want, kMaxViewWidth - indent);
}

}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
    int n = Room(indent, count);
    for (int i = 0; i < n; ++i) {
        TScreenCell& cell = cells_[static_cast<size_t>(indent + i)];
        // A zero character or attribute leaves that part of the cell as it was.
        if (c != 0) cell.ch = static_cast<uint8_t>(c);
        if (attr != 0) cell.attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    int n = Room(indent, static_cast<int>(str.size()));
    for (int i = 0; i < n; ++i) {
        TScreenCell& cell = cells_[static_cast<size_t>(indent + i)];
        cell.ch = static_cast<uint8_t>(str[static_cast<size_t>(i)]);
        if (attr != 0) cell.attr = attr;
    }
    return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    if (indent < 0) return 0;
    bool high = false;
    int x = indent;
    for (char c : str) {
        if (c == '~') {
            high = !high;
            continue;
        }
        // Tested only for characters that take a cell, so "~" marks after the end still toggle
        // without writing.
        if (x >= kMaxViewWidth) break;
        TScreenCell& cell = cells_[static_cast<size_t>(x)];
        cell.ch = static_cast<uint8_t>(c);
        // For attrs 0x1F70, normal text gets 0x70 and marked text gets 0x1F.
        cell.attr = static_cast<uint8_t>(high ? attrs >> 8 : attrs & 0xFF);
        ++x;
    }
    // The cells written, without the "~" marks.
    return x - indent;
}

void TDrawBuffer::MoveBuf(int indent, const void* source, uint8_t attr, int count) {
    const auto* bytes = static_cast<const uint8_t*>(source);
    int n = Room(indent, count);
    for (int i = 0; i < n; ++i) {
        TScreenCell& cell = cells_[static_cast<size_t>(indent + i)];
        cell.ch = bytes[i];
        if (attr != 0) cell.attr = attr;
    }
}

void TDrawBuffer::MoveCells(int indent, const TScreenCell* source, int count) {
    int n = Room(indent, count);
    // n is clamped by Room, and source must hold at least n cells.
    std::copy(source, source + n, cells_.begin() + indent);
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (Room(indent, 1)) cells_[static_cast<size_t>(indent)].ch = static_cast<uint8_t>(c);
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (Room(indent, 1)) cells_[static_cast<size_t>(indent)].attr = attr;
}

int CStrLen(std::string_view str) {
    int n = 0;
    for (char c : str) {
        if (c != '~') ++n;
    }
    return n;
}

char HotKey(std::string_view text) {
    size_t tilde = text.find('~');
    // No "~", or a "~" as the last character, gives 0. "E~x~it" gives 'X'.
    if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[tilde + 1])));
}

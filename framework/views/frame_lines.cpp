#include "framework/views/frame_lines.h"

#include <algorithm>
#include <vector>

#include "framework/views/group.h"

namespace {

// Directions a line leaves a cell in.
constexpr uint8_t kNorth = 1;
constexpr uint8_t kEast = 2;
constexpr uint8_t kSouth = 4;
constexpr uint8_t kWest = 8;

// Single-line characters by directions (index = the direction bits).
constexpr uint8_t kSingleChars[16] = {
    ' ', 0xB3, 0xC4, 0xC0, 0xB3, 0xB3, 0xDA, 0xC3, 0xC4, 0xD9, 0xC4, 0xC1, 0xBF, 0xB4, 0xC2, 0xC5,
};
// Double-line characters by directions.
constexpr uint8_t kDoubleChars[16] = {
    ' ', 0xBA, 0xCD, 0xC8, 0xBA, 0xBA, 0xC9, 0xCC, 0xCD, 0xBC, 0xCD, 0xCA, 0xBB, 0xB9, 0xCB, 0xCE,
};

// Adds the directions of the outline of the rectangle with corners (x0, y0) and (x1, y1),
// inclusive, on row y, to cells [0, width).
void AddOutline(std::vector<uint8_t>& row, int width, int y, int x0, int y0, int x1, int y1) {
    if (y < y0 || y > y1 || x1 <= x0 || y1 <= y0) return;
    auto add = [&](int x, uint8_t bits) {
        if (x >= 0 && x < width) row[static_cast<size_t>(x)] |= bits;
    };
    if (y == y0 || y == y1) {
        const uint8_t vertical = y == y0 ? kSouth : kNorth;
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
            uint8_t bits = 0;
            if (x > x0) bits |= kWest;
            if (x < x1) bits |= kEast;
            if (x == x0 || x == x1) bits |= vertical;
            add(x, bits);
        }
    } else {
        add(x0, kNorth | kSouth);
        add(x1, kNorth | kSouth);
    }
}

}  // namespace

void FrameLineRow(const TView& frame, int y, bool doubleBorder, uint8_t attr, TDrawBuffer& b) {
    const int width = frame.Size.x;
    std::vector<uint8_t> border(static_cast<size_t>(width), 0);
    std::vector<uint8_t> inner(static_cast<size_t>(width), 0);
    AddOutline(border, width, y, 0, 0, width - 1, frame.Size.y - 1);
    if (const TGroup* owner = frame.Owner) {
        for (const TView* p = owner->First(); p; p = p->Next) {
            if (!(p->Options & ofFramed) || !(p->State & sfVisible)) continue;
            // The subview's bounds in the frame's coordinates.
            const TPoint a = p->Origin - frame.Origin;
            AddOutline(inner, width, y, a.x - 1, a.y - 1, a.x + p->Size.x, a.y + p->Size.y);
        }
    }
    for (int x = 0; x < width; ++x) {
        const uint8_t outer = border[static_cast<size_t>(x)];
        const uint8_t in = inner[static_cast<size_t>(x)];
        uint8_t ch;
        if (!doubleBorder || outer == 0) {
            ch = kSingleChars[outer | in];
        } else if ((in & ~outer) == 0) {
            ch = kDoubleChars[outer];
        } else if (outer == (kNorth | kSouth)) {
            ch = (in & kEast) ? 0xC7 : 0xB6;  // ╟ on the left side, ╢ on the right
        } else if (outer == (kEast | kWest)) {
            ch = (in & kSouth) ? 0xD1 : 0xCF;  // ╤ on the top, ╧ on the bottom
        } else {
            ch = kDoubleChars[outer];
        }
        b[x].ch = ch;
        b[x].attr = attr;
    }
}

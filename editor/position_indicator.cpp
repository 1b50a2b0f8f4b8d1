#include "editor/position_indicator.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {
// The active frame colour and the frame icon colour of the window.
const TPalette IndicatorPalette{2, 3};
constexpr uint8_t kDoubleLine = 205;
constexpr uint8_t kSingleLine = 196;
constexpr uint8_t kModifiedMark = 15;
}  // namespace

PositionIndicator::PositionIndicator(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoY | gfGrowHiY;
}

const TPalette* PositionIndicator::GetPalette() const {
    return &IndicatorPalette;
}

void PositionIndicator::Draw() {
    bool dragging = GetState(sfDragging);
    uint8_t colour = static_cast<uint8_t>(GetColor(dragging ? 2 : 1));
    uint8_t line = dragging ? kSingleLine : kDoubleLine;
    TDrawBuffer b;
    b.MoveChar(0, static_cast<char>(line), colour, Size.x);
    if (ShownDirty) b.PutChar(0, static_cast<char>(kModifiedMark));
    // " line:column ", written by hand: the indicator is drawn on every key.
    char text[32];
    char* end = text;
    *end++ = ' ';
    // Each number has at most 11 characters: room is left after it for the separator.
    end = std::to_chars(end, text + 13, static_cast<long>(ShownPos.y) + 1).ptr;
    *end++ = ':';
    end = std::to_chars(end, text + 26, static_cast<long>(ShownPos.x) + 1).ptr;
    *end++ = ' ';
    int n = static_cast<int>(end - text);
    const char* colon = static_cast<const char*>(std::memchr(text, ':', static_cast<size_t>(n)));
    int colonPos = static_cast<int>(colon - text) + 1;  // 1-based
    int start = 8 - colonPos;
    // Cells left of the view (numbers of more than 6 digits) are cut off, never written.
    int skip = start < 0 ? -start : 0;
    b.MoveStr(start + skip, std::string_view(text + skip, static_cast<size_t>(n - skip)), colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void PositionIndicator::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfDragging) DrawView();
}

void PositionIndicator::SetPosition(TextPoint pos, bool dirty) {
    if (pos == ShownPos && dirty == ShownDirty) return;
    ShownPos = pos;
    ShownDirty = dirty;
    DrawView();
}

/*
 * The scroll bar's drawing, value changes and input. SetParams is where the value changes: it
 * clamps, redraws and, only when the value moved, broadcasts cmScrollBarChanged through
 * ScrollDraw. SetValue, SetRange and SetStep go through it, and so do the mouse, the wheel and the
 * keys in HandleEvent. GetPos turns the value into the indicator's cell, and GetPartCode turns a
 * cell back into a part. Both work on the bar's length from GetSize.
 */
#include "framework/views/scroll_bar.h"

#include <algorithm>

#include "framework/views/group.h"

namespace {

// Scroll bar palette: page area, arrows, indicator.
const TPalette kScrollBarPalette{4, 5, 5};

// The entries follow the order that Chars documents: back arrow, forward arrow, page area,
// indicator, and the area of a bar without range.
constexpr std::array<uint8_t, 5> kVerticalChars{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr std::array<uint8_t, 5> kHorizontalChars{0x11, 0x10, 0xB1, 0xFE, 0xB2};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseWheel;
    // A bar one column wide is vertical; any other is horizontal. The vertical bar's grow mode
    // keeps it on the owner's right edge and stretches it with the owner's height; the horizontal
    // one stays on the bottom edge and stretches with the width.
    if (Size.x == 1) {
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = kVerticalChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = kHorizontalChars;
    }
}

const TPalette* TScrollBar::GetPalette() const {
    return &kScrollBarPalette;
}

int TScrollBar::GetSize() const {
    int s = Size.x == 1 ? Size.y : Size.x;
    // At least 3, so that the two arrows and one page cell always have room, even on a shorter
    // bar.
    return std::max(3, s);
}

int TScrollBar::GetPos() const {
    int range = Max - Min;
    if (range <= 0) return 1;
    // Maps Min..Max onto cells 1..size-2, rounded to the nearest cell. For example, with Min 0,
    // Max 100, Value 50 and size 12: (50*9+50)/100+1 = 6. Value Max gives size-2, and a bar
    // without range answers 1.
    return ((Value - Min) * (GetSize() - 3) + (range >> 1)) / range + 1;
}

void TScrollBar::Draw() {
    DrawPos(GetPos());
}

void TScrollBar::DrawPos(int pos) {
    TDrawBuffer b;
    // s is the index of the last cell, the forward arrow, so the page area is cells 1 to s-1.
    int s = GetSize() - 1;
    b.MoveChar(0, static_cast<char>(Chars[0]), MapColor(2), 1);
    // Without a range there is no indicator, and the whole page area takes the no-range character.
    if (Max == Min) {
        b.MoveChar(1, static_cast<char>(Chars[4]), MapColor(1), s - 1);
    } else {
        b.MoveChar(1, static_cast<char>(Chars[2]), MapColor(1), s - 1);
        b.MoveChar(pos, static_cast<char>(Chars[3]), MapColor(3), 1);
    }
    b.MoveChar(s, static_cast<char>(Chars[1]), MapColor(2), 1);
    // The draw buffer is one row, so a vertical bar writes its cells one per screen row.
    if (Size.x == 1) {
        // One cell per row.
        for (int y = 0; y <= s && y < Size.y; ++y) WriteBuf(0, y, 1, 1, &b[y]);
    } else {
        WriteBuf(0, 0, s + 1, 1, b);
    }
}

void TScrollBar::ScrollDraw() {
    // Owners such as TScroller read the new value in answer to this broadcast.
    Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part chooses the page step and bit 0 the forward direction, and the vertical
    // parts (4 to 7) have the same low bits. For example, sbPageDown (7) gives +PgStep and
    // sbUpArrow (4) gives -ArStep.
    int step = (part & 2) ? PgStep : ArStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    // Max is raised to Min and the value is clamped. For example, min 0 and max -5 give the range
    // 0..0, with value 0.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    int oldValue = Value;
    // The redraw happens only when something shown changed, and the broadcast only when the value
    // did. The steps are stored every time, without a redraw.
    if (oldValue != value || Min != min || Max != max) {
        Value = static_cast<int16_t>(value);
        Min = static_cast<int16_t>(min);
        Max = static_cast<int16_t>(max);
        DrawView();
        if (oldValue != value) ScrollDraw();
    }
    PgStep = static_cast<int16_t>(pgStep);
    ArStep = static_cast<int16_t>(arStep);
}

int TScrollBar::GetPartCode(TPoint mouse, int pos, int size) const {
    TRect extent = GetExtent();
    // The extent is grown by one on every side, so a press or drag just off the bar still counts;
    // farther away the answer is -1.
    extent.Grow(1, 1);
    if (!extent.Contains(mouse)) return -1;
    int mark = Size.x == 1 ? mouse.y : mouse.x;
    if (mark == pos && Max != Min) return sbIndicator;
    int part;
    // The cells are compared with the indicator's cell and with size, the last cell's index.
    // Anything at or past the last cell is the forward arrow.
    if (mark < 1) {
        part = sbLeftArrow;
    } else if (mark < pos) {
        part = sbPageLeft;
    } else if (mark < size) {
        part = sbPageRight;
    } else {
        part = sbRightArrow;
    }
    if (Size.x == 1) part += 4;
    return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        // The click is broadcast first, before the value can change.
        Message(Owner, evBroadcast, cmScrollBarClicked, this);
        const int s = GetSize() - 1;
        int p = GetPos();
        TPoint mouse = MakeLocal(event.Mouse.Where);
        const int clickPart = GetPartCode(mouse, p, s);
        if (clickPart != sbIndicator) {
            // Each automatic repeat checks the part again against the indicator's current cell.
            // Paging therefore stops once the indicator reaches the mouse, and it resumes if the
            // mouse moves back onto the same part.
            do {
                mouse = MakeLocal(event.Mouse.Where);
                if (GetPartCode(mouse, GetPos(), s) == clickPart) {
                    SetValue(Value + ScrollStep(clickPart));
                }
            } while (MouseEvent(event, evMouseAuto));
        } else {
            // While dragging, only the indicator is drawn; it follows the mouse, clamped to cells
            // 1..s-1. Value is set once, on release.
            TRect extent = GetExtent();
            extent.Grow(1, 1);
            bool tracking = true;
            do {
                mouse = MakeLocal(event.Mouse.Where);
                tracking = extent.Contains(mouse);
                int i = GetPos();
                if (tracking) i = std::clamp<int>(Size.x == 1 ? mouse.y : mouse.x, 1, s - 1);
                if (i != p) {
                    DrawPos(i);
                    p = i;
                }
            } while (MouseEvent(event, evMouseMove));
            // A release outside the grown extent leaves the value unchanged, and the indicator has
            // already been drawn back at its old cell.
            if (tracking && s > 2) {
                int span = s - 2;
                // This inverts GetPos with rounding. For example, with s 11, p 6, Min 0 and Max
                // 100: (5*100+4)/9 = 56.
                SetValue(((p - 1) * (Max - Min) + (span >> 1)) / span + Min);
            }
        }
        ClearEvent(event);
    } else if (event.What == evMouseWheel) {
        // A vertical bar takes the wheel; a horizontal one takes it either way.
        const TPoint d = WheelDelta(event.Mouse);
        // The step is ArStep, but at least 1, so a zero arrow step still scrolls.
        const int steps = Size.x == 1 ? d.y : (d.x != 0 ? d.x : d.y);
        if (steps != 0) {
            SetValue(Value + steps * std::max<int>(ArStep, 1));
            ClearEvent(event);
        }
    } else if (event.What == evKeyDown && (State & sfVisible)) {
        int part = sbIndicator;
        int target = Value;
        const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
        if (Size.y == 1) {
            switch (key) {
                case kbLeft:
                    part = sbLeftArrow;
                    break;
                case kbRight:
                    part = sbRightArrow;
                    break;
                case kbCtrlLeft:
                    part = sbPageLeft;
                    break;
                case kbCtrlRight:
                    part = sbPageRight;
                    break;
                case kbHome:
                    target = Min;
                    break;
                case kbEnd:
                    target = Max;
                    break;
                default:
                    return;
            }
        } else {
            switch (key) {
                case kbUp:
                    part = sbUpArrow;
                    break;
                case kbDown:
                    part = sbDownArrow;
                    break;
                case kbPgUp:
                    part = sbPageUp;
                    break;
                case kbPgDn:
                    part = sbPageDown;
                    break;
                case kbCtrlPgUp:
                    target = Min;
                    break;
                case kbCtrlPgDn:
                    target = Max;
                    break;
                default:
                    return;
            }
        }
        ClearEvent(event);
        // Home, End and Ctrl+PgUp/PgDn leave part at sbIndicator and jump straight to the target
        // limit.
        if (part != sbIndicator) target = Value + ScrollStep(part);
        SetValue(target);
    }
}

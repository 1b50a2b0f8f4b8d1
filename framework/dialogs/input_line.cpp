/*
 * Implements editing on a single std::string Data with four cursor fields. CurPos is the caret
 * index, FirstPos is the first character shown, and SelStart to SelEnd is a half-open selection
 * that is empty when the two are equal. Key and mouse handlers change these fields, then
 * MakeCursorVisible adjusts FirstPos and DrawView repaints. Drawing reserves the first and last
 * columns for scroll arrows, so Size.x - 2 columns show text.
 */
#include "framework/dialogs/input_line.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/key_codes.h"
#include "framework/views/draw_buffer.h"

namespace {

// Passive, active, selected text, arrows.
const TPalette inputLinePalette(std::string_view("\x13\x13\x14\x15", 4));

constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)) {
    State |= sfCursorVis;
    // ofFirstClick lets the click that selects the line also place the cursor.
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evPaste;
}

const TPalette* TInputLine::GetPalette() const {
    return &inputLinePalette;
}

uint16_t TInputLine::DataSize() {
    return static_cast<uint16_t>(MaxLen + 1);
}

void TInputLine::GetData(std::span<std::byte> rec) {
    // A record shorter than DataSize is left untouched.
    if (rec.size() < DataSize()) return;
    auto* bytes = reinterpret_cast<uint8_t*>(rec.data());
    // Zeroing first leaves every byte past the text at zero.
    std::memset(bytes, 0, static_cast<size_t>(MaxLen) + 1);
    bytes[0] = static_cast<uint8_t>(Data.size());
    std::memcpy(bytes + 1, Data.data(), Data.size());
}

void TInputLine::SetData(std::span<const std::byte> rec) {
    if (rec.size() < DataSize()) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(rec.data());
    // A length byte above MaxLen is cut down, so reading never goes past the record's MaxLen data
    // bytes; a short record leaves the text unchanged.
    size_t length = std::min<size_t>(bytes[0], static_cast<size_t>(MaxLen));
    SetText(std::string_view(reinterpret_cast<const char*>(bytes + 1), length));
}

void TInputLine::SetText(std::string_view text) {
    Data.assign(text.substr(0, static_cast<size_t>(MaxLen)));
    FirstPos = 0;
    SelectAll(true);
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    CurPos = static_cast<int>(Data.size());
    SelEnd = enable ? CurPos : 0;
    // Scrolls so the end is visible. With 50 characters and Size.x 20, FirstPos becomes 32, the 18
    // text columns show characters 32 to 49, and the cursor sits in column 19.
    FirstPos = std::max(0, CurPos - Size.x + 2);
    DrawView();
}

void TInputLine::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Selecting the line, or activating it while it is selected, selects all. Losing either state
    // clears the selection and leaves the cursor at the end.
    if ((state & sfSelected) || ((state & sfActive) && (State & sfSelected))) {
        SelectAll(enable);
    }
}

void TInputLine::Draw() {
    uint16_t color = (State & sfFocused) ? GetColor(2) : GetColor(1);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
    int width = Size.x - 2;
    // Text starts in column 1; when FirstPos is at or past the end, only the background is drawn.
    if (width > 0 && FirstPos < static_cast<int>(Data.size())) {
        b.MoveStr(1,
                  std::string_view(Data).substr(static_cast<size_t>(FirstPos),
                                                static_cast<size_t>(width)),
                  static_cast<uint8_t>(color));
    }
    if (FirstPos > 0) b.MoveChar(0, kLeftArrow, static_cast<uint8_t>(GetColor(4)), 1);
    if (static_cast<int>(Data.size()) - FirstPos > width) {
        b.MoveChar(Size.x - 1, kRightArrow, static_cast<uint8_t>(GetColor(4)), 1);
    }
    // The highlight is shown only while the line is focused and is clipped to the visible text
    // columns.
    if ((State & sfFocused) && SelStart < SelEnd) {
        int left = std::max(SelStart - FirstPos, 0);
        int right = std::min(SelEnd - FirstPos, width);
        for (int x = left; x < right; ++x) b.PutAttribute(x + 1, static_cast<uint8_t>(GetColor(3)));
    }
    WriteLine(0, 0, Size.x, 1, b);
    SetCursor(static_cast<int16_t>(CurPos - FirstPos + 1), 0);
}

int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.Mouse.Where);
    // The first and last columns act as scroll arrows: -1 for the left, 1 for the right, 0 over
    // the text.
    if (mouse.x <= 0) return -1;
    if (mouse.x >= Size.x - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.Mouse.Where);
    // Column 1 maps to FirstPos; the clamp makes a click past the text land at its end.
    int pos = std::max<int>(mouse.x, 1) + FirstPos - 1;
    return std::clamp(pos, 0, static_cast<int>(Data.size()));
}

void TInputLine::DeleteSelect() {
    if (SelStart < SelEnd) {
        Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
        CurPos = SelStart;
    }
    SelStart = SelEnd = 0;
}

void TInputLine::InsertPaste(std::string_view text) {
    DeleteSelect();
    // This is the room left before MaxLen; the min keeps the unsigned subtraction from wrapping.
    const size_t room = static_cast<size_t>(MaxLen) - std::min(Data.size(), size_t(MaxLen));
    std::string line;
    for (char c : text) {
        // Line ends are dropped without using room. With MaxLen 10, 7 characters present and a
        // paste of "ab\ncd", the inserted text becomes "abc".
        if (line.size() == room) break;
        if (c != '\r' && c != '\n') line += c;
    }
    Data.insert(static_cast<size_t>(CurPos), line);
    CurPos += static_cast<int>(line.size());
    MakeCursorVisible();
    DrawView();
}

void TInputLine::AdjustSelectBlock(int anchor) {
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
}

void TInputLine::MakeCursorVisible() {
    int width = Size.x - 2;
    if (CurPos < FirstPos) FirstPos = CurPos;
    // Example: with 18 text columns, FirstPos 0 and CurPos 18, FirstPos becomes 1, so the cursor
    // sits in the last text column.
    if (width > 0 && CurPos - FirstPos >= width) FirstPos = CurPos - width + 1;
    FirstPos = std::max(FirstPos, 0);
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Only a selected line edits; the base handler above has already seen the event.
    if (!(State & sfSelected)) return;
    if (event.What == evMouseDown) {
        if (int delta = MouseDelta(event); delta != 0 && Size.x > 2) {
            // Pressing an arrow scrolls while the button is held.
            do {
                // Scrolling steps only while the pointer stays over the same arrow, and the cursor
                // is pulled along to stay in view.
                if (MouseDelta(event) == delta) {
                    FirstPos = std::clamp(FirstPos + delta, 0,
                                          std::max(0, static_cast<int>(Data.size()) - Size.x + 2));
                    CurPos = std::clamp(CurPos, FirstPos, static_cast<int>(Data.size()));
                    DrawView();
                }
            } while (MouseEvent(event, evMouseAuto));
        } else if (event.Mouse.DoubleClick) {
            SelectAll(true);
        } else {
            // A plain press drops the caret and anchors the selection there. Dragging extends the
            // selection from the anchor, and auto-repeat past an edge scrolls.
            int anchor = MousePos(event);
            CurPos = anchor;
            SelStart = SelEnd = anchor;
            do {
                if (event.What == evMouseAuto) {
                    int d = MouseDelta(event);
                    if (d != 0)
                        FirstPos =
                            std::clamp(FirstPos + d, 0, std::max(0, static_cast<int>(Data.size())));
                }
                CurPos = MousePos(event);
                AdjustSelectBlock(anchor);
                MakeCursorVisible();
                DrawView();
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        }
        ClearEvent(event);
        return;
    }
    if (event.What == evPaste) {
        InsertPaste(event.Paste.View());
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    uint16_t key = event.KeyDown.KeyCode;
    bool shift = (event.KeyDown.ShiftState & term::kbShift) != 0;
    int length = static_cast<int>(Data.size());
    // The anchor of a Shift selection is the end away from the cursor.
    int anchor = (SelStart < SelEnd && CurPos == SelStart) ? SelEnd
                 : (SelStart < SelEnd)                     ? SelStart
                                                           : CurPos;
    // Movement keys share the selection handling below; any other key goes to the editing switch.
    bool moveKey = true;
    switch (key) {
        case kbLeft:
            CurPos = std::max(CurPos - 1, 0);
            break;
        case kbRight:
            CurPos = std::min(CurPos + 1, length);
            break;
        case kbHome:
            CurPos = 0;
            break;
        case kbEnd:
            CurPos = length;
            break;
        default:
            moveKey = false;
            break;
    }
    if (moveKey) {
        // With Shift, the selection spans from the anchor to the new cursor; without it, the
        // selection is dropped.
        if (shift)
            AdjustSelectBlock(anchor);
        else
            SelStart = SelEnd = 0;
    } else {
        switch (key) {
            case kbBack:
                // Backspace and Del remove a non-empty selection instead of a single character.
                if (SelStart < SelEnd) {
                    DeleteSelect();
                } else if (CurPos > 0) {
                    Data.erase(static_cast<size_t>(--CurPos), 1);
                }
                break;
            case kbDel:
                if (SelStart < SelEnd) {
                    DeleteSelect();
                } else if (CurPos < length) {
                    Data.erase(static_cast<size_t>(CurPos), 1);
                }
                break;
            case kbIns:
                overwrite_ = !overwrite_;
                // sfCursorIns is set while overwriting is on.
                SetState(sfCursorIns, overwrite_);
                break;
            case kbCtrlY:
                Data.clear();
                CurPos = FirstPos = 0;
                SelStart = SelEnd = 0;
                break;
            default: {
                uint8_t ch = event.KeyDown.CharCode();
                bool alt = (event.KeyDown.ShiftState & term::kbAltShift) != 0;
                // Returning without ClearEvent leaves control characters, Alt combinations and
                // keys without a character code for the owner to handle.
                if (ch < ' ' || alt || (key & 0xFF) == 0) return;  // not ours
                DeleteSelect();
                if (overwrite_ && CurPos < static_cast<int>(Data.size())) {
                    Data[static_cast<size_t>(CurPos++)] = static_cast<char>(ch);
                } else if (static_cast<int>(Data.size()) < MaxLen) {
                    Data.insert(Data.begin() + CurPos, static_cast<char>(ch));
                    ++CurPos;
                }
                break;
            }
        }
        // Every edit clears the selection; Ins leaves it as it was.
        if (key != kbIns) SelStart = SelEnd = 0;
    }
    MakeCursorVisible();
    DrawView();
    ClearEvent(event);
}

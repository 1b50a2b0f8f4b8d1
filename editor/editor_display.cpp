// What an EditorView shows: rows built from the gap buffer, scrolling, scroll-bar synchronisation,
// activation, and the mouse.
#include <algorithm>

#include "editor/bar_scale.h"
#include "editor/editor_view.h"
#include "editor/position_indicator.h"

namespace {
// Normal text and selected text: entries 6 and 7 of the owner's palette.
const TPalette EditorPalette{6, 7};
// The widest row a view can draw: text columns are cut at kMaxLineWidth, wider views get blanks.
constexpr int kMaxRowCells = kMaxLineWidth + term::kMaxScreenWidth;
}  // namespace

// The pair answered here gives the colours that DrawRows reads through GetColor(0x0201): entry 1
// is normal text, entry 2 is selected text.
const TPalette* EditorView::GetPalette() const {
    return &EditorPalette;
}

void EditorView::Draw() {
    if (PaintLine != ScrollPos.y) {
        PaintOfs = MoveLines(PaintOfs, ScrollPos.y - PaintLine);
        PaintLine = ScrollPos.y;
    }
    DrawRows(0, Size.y, PaintOfs);
}

// Each row is rendered from column 0 up to the view's right edge, and only the cells from
// ScrollPos.x on are written. With ScrollPos.x 10 and Size.x 78, width is 88 and first is 10, so
// 78 cells are written. Capping width at kMaxRowCells keeps the stack array from overflowing.
void EditorView::DrawRows(int16_t row, int16_t count, uint16_t lineOffset) {
    uint16_t pair = GetColor(0x0201);
    Colours colours{static_cast<uint8_t>(pair & 0xFF), static_cast<uint8_t>(pair >> 8)};
    int width = std::min<int>(ScrollPos.x + Size.x, kMaxRowCells);
    int first = std::clamp<int>(ScrollPos.x, 0, width);
    term::Cell cells[kMaxRowCells];
    while (count > 0) {
        RenderLine(cells, lineOffset, width, colours);
        WriteCells(row, cells + first, width - first);
        // Rows past the text end get an offset at or beyond TextLen, so RenderLine fills them with
        // blanks.
        lineOffset = NextLineOf(lineOffset);
        ++row;
        --count;
    }
}

void EditorView::WriteCells(int16_t row, const term::Cell* cells, int count) {
    WriteLine(0, row, count, 1, cells);
}

// A CR ends the row, and the rest of the row takes the CR's attribute, so a selected line break
// shows as a selected tail. A tab fills blanks up to the next multiple of 8: from column 3 it
// fills 3..7. It stops at textWidth, and columns past kMaxLineWidth are always blank.
void EditorView::RenderLine(term::Cell* cells, uint16_t lineOffset, int width,
                            Colours colours) const {
    int textWidth = std::min<int>(width, kMaxLineWidth);
    int column = 0;
    uint8_t restColour = colours.normal;
    uint16_t q = lineOffset;
    while (column < textWidth) {
        if (q >= TextLen) break;
        uint8_t ch = CharAt(q);
        // Shows exactly [MarkStart, MarkEnd) as selected.
        uint8_t attr = q >= MarkStart && q < MarkEnd ? colours.selected : colours.normal;
        if (ch == '\r') {
            restColour = attr;
            break;
        }
        if (ch == '\t') {
            do {
                cells[column++] = term::Cell{' ', attr};
            } while ((column & 7) != 0 && column < textWidth);
        } else {
            cells[column++] = term::Cell{ch, attr};
        }
        ++q;
    }
    for (; column < width; ++column) cells[column] = term::Cell{' ', restColour};
}

// Both coordinates are kept within 0 .. Extent - Size. The max comes last, so a text smaller than
// the view gives 0. A redraw is requested only when the position really changes.
void EditorView::ScrollViewTo(int32_t x, int32_t y) {
    x = std::max(0, std::min(x, Extent.x - Size.x));
    y = std::max(0, std::min(y, Extent.y - Size.y));
    if (x != ScrollPos.x || y != ScrollPos.y) {
        ScrollPos = TextPoint{x, y};
        RequestUpdate(updView);
    }
}

void EditorView::ScrollToCursor(bool centre) {
    if (centre) {
        ScrollViewTo(CursorPos.x - Size.x + 1, CursorPos.y - Size.y / 2);
    } else {
        ScrollViewTo(std::max(CursorPos.x - Size.x + 1, std::min(ScrollPos.x, CursorPos.x)),
                     std::max(CursorPos.y - Size.y + 1, std::min(ScrollPos.y, CursorPos.y)));
    }
}

// The position is clamped directly rather than through ScrollViewTo, so the whole view is redrawn
// even when the position stays the same.
void EditorView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    ScrollPos.x = std::max(0, std::min(ScrollPos.x, Extent.x - Size.x));
    ScrollPos.y = std::max(0, std::min(ScrollPos.y, Extent.y - Size.y));
    RequestUpdate(updView);
}

void EditorView::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & sfActive) {
        for (TView* v : {static_cast<TView*>(HorzBar), static_cast<TView*>(VertBar),
                         static_cast<TView*>(PosIndicator)}) {
            if (v == nullptr) continue;
            if (enable) {
                v->Show();
            } else {
                v->Hide();
            }
        }
        RefreshCommands();
    }
    // The first exposure releases the lock that a view loaded from a stream starts with; later
    // exposures (a window hidden and shown again) must not release a batch in progress.
    if ((state & sfExposed) && enable && !everExposed_) {
        everExposed_ = true;
        EndUpdate();
    }
}

// The bar counts 0 .. BarMaxOf(max), and its value is scaled as in bar_scale.h.
void EditorView::SetScrollBar(TScrollBar& bar, int32_t pos, int32_t max, int pageStep) {
    bar.SetParams(BarValueOf(pos, max), 0, BarMaxOf(max), pageStep, 1);
}

void EditorView::SyncScrollBar(TScrollBar* bar) {
    const bool horizontal = bar == HorzBar;
    int32_t& pos = horizontal ? ScrollPos.x : ScrollPos.y;
    const int32_t max = horizontal ? Extent.x - Size.x : Extent.y - Size.y;
    // The value still matches the current position, so the user did not move the bar.
    if (bar->Value == BarValueOf(pos, max)) return;
    const int32_t target = ScrollPosOfBar(bar->Value, pos, max, bar->PgStep);
    if (target != pos) {
        pos = target;
        RequestUpdate(updView);
    } else {
        RequestUpdate(updCursor);  // puts the bar back on the position it stands for
    }
}

// Points outside the view are pinned to its nearest edge cell, so a drag past the border still
// selects.
uint16_t EditorView::OffsetAtMouse(TPoint where) {
    TPoint m = MakeLocal(where);
    int x = std::max(0, std::min<int>(m.x, Size.x - 1));
    int y = std::max(0, std::min<int>(m.y, Size.y - 1));
    uint16_t line = MoveLines(PaintOfs, y + ScrollPos.y - PaintLine);
    return OffsetAtColumn(line, x + ScrollPos.x);
}

// Each mouse event is one batched update. While the mouse is held outside the view, auto events
// scroll it one step toward the mouse. Steps after the first extend the selection, and a double
// click selects whole lines.
void EditorView::MouseSelect(TEvent& event, uint16_t mode) {
    if (event.Mouse.DoubleClick) mode |= selLines;
    do {
        BeginUpdate();
        if (event.What == evMouseAuto) {
            TPoint m = MakeLocal(event.Mouse.Where);
            TextPoint d = ScrollPos;
            if (m.x < 0) --d.x;
            if (m.x >= Size.x) ++d.x;
            if (m.y < 0) --d.y;
            if (m.y >= Size.y) ++d.y;
            ScrollViewTo(d.x, d.y);
        }
        MoveCursorTo(OffsetAtMouse(event.Mouse.Where), mode);
        mode |= selExtend;
        EndUpdate();
    } while (Owner != nullptr && MouseEvent(event, evMouseMove | evMouseAuto));
}

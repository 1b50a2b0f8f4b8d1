// The text arithmetic of EditorView: positions, lines, words, columns, and moving the gap.
#include <cstring>

#include "editor/edit_memory.h"
#include "editor/editor_view.h"

// Counts CR bytes only, so a CR LF pair counts once. memchr jumps from one CR to the next, and the
// loop's ++p steps past each CR found: "a\rb\r\n" counts 2.
uint16_t CountBreaks(const char* block, uint16_t n) {
    uint16_t count = 0;
    const char* end = block + n;
    for (const char* p = block; p != end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (p == nullptr) break;
        ++count;
    }
    return count;
}

// A tab sets the low three bits and then steps one, so the column moves to the next multiple of 8:
// column 3 becomes 7 | 3 = 7 and then 8, and column 8 becomes 15 and then 16. Every other byte, an
// LF included, adds one.
int32_t AdvanceColumn(int32_t column, const char* chars, size_t n) {
    for (const char* p = chars; p != chars + n; ++p) {
        if (*p == '\t') column |= 7;
        ++column;
    }
    return column;
}

namespace {

// Last CR in [from, to) of a contiguous block, or null.
const char* LastBreakIn(const char* from, const char* to) {
    // The scan runs backwards from the end, so the nearest CR before `to` is found first.
    while (to != from) {
        --to;
        if (*to == '\r') return to;
    }
    return nullptr;
}

}  // namespace

// The deferring constructor leaves the buffer unallocated so that a caller such as
// FileEditorView's stream constructor can set BufferSize before InitBuffer runs; this constructor
// runs InitBuffer at once.
EditorView::EditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
                       PositionIndicator* indicator, uint16_t capacity)
    : EditorView(bounds, horzBar, vertBar, indicator, capacity, DeferBuffer{}) {
    InitBuffer();
}

EditorView::EditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
                       PositionIndicator* indicator, uint16_t capacity, DeferBuffer)
    : TView(bounds),
      HorzBar(horzBar),
      VertBar(vertBar),
      PosIndicator(indicator),
      BufferSize(capacity) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofSelectable;
    EventMask = evMouseDown | evKeyDown | evCommand | evBroadcast | evMouseWheel | evPaste;
    ShowCursor();
    UndoOn = true;
}

// On failure BufferSize drops to 0, so ResetText computes a zero gap and one line without reading
// the null Chars, and Valid reports the view invalid.
void EditorView::InitBuffer() {
    AllocateBuffer();
    if (Chars != nullptr) {
        BufferOK = true;
    } else {
        EditorPromptHook(epNoMemory, nullptr);
        BufferSize = 0;
    }
    ResetText(0);
}

// Only this class's ReleaseBuffer can run here; a derived view with its own buffer releases it
// in its own destructor (which leaves Chars null).
EditorView::~EditorView() {
    // The global clipboard pointer would otherwise still point at the destroyed view.
    if (ClipboardEditor == this) ClipboardEditor = nullptr;
    EditorView::ReleaseBuffer();
}

void EditorView::AllocateBuffer() {
    Chars = editmem::MemAlloc(BufferSize);
}

void EditorView::ReleaseBuffer() {
    if (Chars != nullptr) {
        editmem::MemFree(Chars);
        Chars = nullptr;
    }
}

// In this class the buffer never moves or grows: a request succeeds only when n fits the fixed
// BufferSize.
bool EditorView::ResizeBuffer(uint16_t n) {
    return n <= BufferSize;
}

// An editor without its buffer is never valid, whatever the command.
bool EditorView::Valid(uint16_t) {
    return BufferOK;
}

// Offset q is at Chars[q] below CursorOfs and at Chars[q + GapSize] from CursorOfs on. The part
// before the gap is searched first, then the part after it. The result is the offset of the CR, or
// TextLen when no CR follows.
uint16_t EditorView::LineEndOf(uint16_t p) const {
    if (p >= TextLen) return p;
    if (p < CursorOfs) {
        const void* hit = std::memchr(Chars + p, '\r', CursorOfs - p);
        if (hit != nullptr) return static_cast<uint16_t>(static_cast<const char*>(hit) - Chars);
    }
    uint16_t from = p > CursorOfs ? p : CursorOfs;
    const char* after = Chars + GapSize;  // after[q] is the character at offset q >= CursorOfs
    const void* hit = std::memchr(after + from, '\r', TextLen - from);
    if (hit != nullptr) return static_cast<uint16_t>(static_cast<const char*>(hit) - after);
    return TextLen;
}

// The part after the gap, between the cursor and p, is searched first, because a CR there is
// nearer to p than any before the gap.
uint16_t EditorView::LineStartOf(uint16_t p) const {
    if (p > TextLen) p = TextLen;
    const char* after = Chars + GapSize;
    const char* hit = nullptr;
    uint16_t s = 0;
    if (p > CursorOfs) {
        hit = LastBreakIn(after + CursorOfs, after + p);
        if (hit != nullptr) s = static_cast<uint16_t>(hit - after + 1);
    }
    if (hit == nullptr) {
        uint16_t top = p < CursorOfs ? p : CursorOfs;
        hit = LastBreakIn(Chars, Chars + top);
        if (hit == nullptr) return 0;
        s = static_cast<uint16_t>(hit - Chars + 1);
    }
    // A line that follows a CR LF pair starts after the LF. The TextLen test keeps CharAt from
    // reading past the text.
    if (s != CursorOfs && s != TextLen && CharAt(s) == '\n') return static_cast<uint16_t>(s + 1);
    return s;
}

uint16_t EditorView::NextCharOf(uint16_t p) const {
    if (p >= TextLen) return p;
    // This avoids reading CharAt(TextLen) when only one character is left.
    if (p + 1 == TextLen) return static_cast<uint16_t>(p + 1);
    if (CharAt(p) == '\r' && CharAt(p + 1) == '\n') return static_cast<uint16_t>(p + 2);
    return static_cast<uint16_t>(p + 1);
}

uint16_t EditorView::PrevCharOf(uint16_t p) const {
    // Returning early for 0 and 1 keeps p - 2 from wrapping below zero. A CR LF pair counts as one
    // step backwards.
    if (p <= 1) return 0;
    if (p > TextLen) p = TextLen;
    if (CharAt(p - 2) == '\r' && CharAt(p - 1) == '\n') return static_cast<uint16_t>(p - 2);
    return static_cast<uint16_t>(p - 1);
}

// First skips the rest of the word the cursor is in, then the gap of non-word characters, so the
// result is the start of the next word: in "ab  cd", 0 gives 4.
uint16_t EditorView::NextWordOf(uint16_t p) const {
    while (p < TextLen && IsWordChar(CharAt(p))) p = NextCharOf(p);
    while (p < TextLen && !IsWordChar(CharAt(p))) p = NextCharOf(p);
    return p;
}

// Mirrors NextWordOf backwards: skips non-word characters, then the word, landing on that word's
// first character (6 in "ab  cd" gives 4).
uint16_t EditorView::PrevWordOf(uint16_t p) const {
    if (p > TextLen) p = TextLen;
    while (p > 0 && !IsWordChar(CharAt(PrevCharOf(p)))) p = PrevCharOf(p);
    while (p > 0 && IsWordChar(CharAt(PrevCharOf(p)))) p = PrevCharOf(p);
    return p;
}

// The tab arithmetic carries across the gap because the column from the first part is passed into
// the second.
int32_t EditorView::ColumnOf(uint16_t lineStart, uint16_t p) const {
    if (p > TextLen) p = TextLen;
    if (lineStart >= p) return 0;
    // The part before the gap, then the part after it.
    int32_t column = 0;
    if (lineStart < CursorOfs) {
        const uint16_t end = p < CursorOfs ? p : CursorOfs;
        column = AdvanceColumn(column, Chars + lineStart, end - lineStart);
    }
    const uint16_t from = lineStart > CursorOfs ? lineStart : CursorOfs;
    if (from < p) column = AdvanceColumn(column, Chars + GapSize + from, p - from);
    return column;
}

// Walks the line until it reaches the column, a CR or the end, so a line shorter than the column
// gives its own end. For "\tx" and column 3, the tab takes c from 0 to 8, which is more than 3, so
// the result is the tab's offset, lineStart.
uint16_t EditorView::OffsetAtColumn(uint16_t lineStart, int32_t column) const {
    uint16_t q = lineStart;
    int32_t c = 0;
    while (c < column && q < TextLen && CharAt(q) != '\r') {
        if (CharAt(q) == '\t') c |= 7;
        ++c;
        ++q;
    }
    // Only a tab can overshoot the column; then the answer is the tab itself.
    return c > column && q > lineStart ? static_cast<uint16_t>(q - 1) : q;
}

// For the cursor itself, the cached line start and CursorPos.x replace a search back to the line
// start.
uint16_t EditorView::MoveLines(uint16_t p, int32_t count) const {
    // The cursor's line start and column are known.
    const bool atCursor = p == CursorOfs;
    uint16_t s = atCursor ? cursorLineStart_ : LineStartOf(p);
    const int32_t column = atCursor ? CursorPos.x : ColumnOf(s, p);
    uint16_t previous = p;
    while (count != 0) {
        previous = s;
        if (count < 0) {
            s = PrevLineOf(s);
            ++count;
        } else {
            s = NextLineOf(s);
            --count;
        }
    }
    // When the last step left s unchanged (there is no line further that way), the result is that
    // line's start, not the column.
    if (s == previous) return s;
    return OffsetAtColumn(s, column);
}

// A full recount, used when the cursor has changed line or its column cannot be carried over.
void EditorView::LocateCursor() {
    cursorLineStart_ = LineStartOf(CursorOfs);
    CursorPos.x = ColumnOf(cursorLineStart_, CursorOfs);
    AnchorPaintAtCursor();
}

// The text is expected to lie after the gap already (at Chars + GapSize), since the cursor is put
// at 0 and the lines are counted there. Extent.y is the number of breaks plus one.
void EditorView::ResetText(uint16_t length) {
    TextLen = length;
    GapSize = static_cast<uint16_t>(BufferSize - length);
    MarkStart = MarkEnd = CursorOfs = 0;
    CursorPos = TextPoint{};
    ScrollPos = TextPoint{};
    Extent.x = kMaxLineWidth;
    Extent.y = (Chars != nullptr ? CountBreaks(Chars + GapSize, length) : 0) + 1;
    cursorLineStart_ = 0;
    PaintLine = 0;
    PaintOfs = 0;
    UndoDeleted = 0;
    UndoInserted = 0;
    Dirty = false;
    RequestUpdate(updView);
}

void EditorView::SelectRange(uint16_t start, uint16_t end, bool cursorAtStart) {
    // Offsets from outside (a stored record, a caller's arithmetic) never reach past the text.
    if (end > TextLen) end = TextLen;
    if (start > end) start = end;
    uint16_t target = cursorAtStart ? start : end;
    uint8_t flags = updCursor;
    // The view is redrawn when the selection changes, except when both the old and the new
    // selection are empty; otherwise only the cursor is updated.
    if ((start != MarkStart || end != MarkEnd) && (start != end || MarkStart != MarkEnd)) {
        flags = updView;
    }
    if (target != CursorOfs) {
        // When the cursor stays on its line, the line start stays and the column follows the
        // characters passed over, so moving along a long line never recounts it from its start.
        bool sameLine;
        // Moving forward carries the bytes after the gap down to its start, so the gap moves with
        // the cursor.
        if (target > CursorOfs) {
            uint16_t n = static_cast<uint16_t>(target - CursorOfs);
            char* from = Chars + CursorOfs + GapSize;
            const uint16_t breaks = CountBreaks(from, n);
            sameLine = breaks == 0 && !AfterBreak(CursorOfs);
            if (sameLine) CursorPos.x = AdvanceColumn(CursorPos.x, from, n);
            CursorPos.y += breaks;
            std::memmove(Chars + CursorOfs, from, n);
            CursorOfs = target;
        } else {
            // Backwards the column is known only when no tab is passed over.
            uint16_t n = static_cast<uint16_t>(CursorOfs - target);
            const uint16_t breaks = CountBreaks(Chars + target, n);
            sameLine = breaks == 0 && !AfterBreak(target) &&
                       std::memchr(Chars + target, '\t', n) == nullptr;
            if (sameLine) CursorPos.x -= n;
            CursorOfs = target;
            CursorPos.y -= breaks;
            // Moving backward carries the bytes before the cursor up to the gap's end.
            std::memmove(Chars + target + GapSize, Chars + target, n);
        }
        if (sameLine) {
            AnchorPaintAtCursor();
        } else {
            LocateCursor();
        }
        // The undo record's saved characters sit at the gap's end next to the cursor (UndoLast
        // reads them at CursorOfs + GapSize - UndoDeleted). Moving the gap displaces or overwrites
        // them, so the record is dropped whenever the cursor moves.
        UndoDeleted = 0;
        UndoInserted = 0;
        (void)ResizeBuffer(TextLen);
    }
    MarkStart = start;
    MarkEnd = end;
    RequestUpdate(flags);
}

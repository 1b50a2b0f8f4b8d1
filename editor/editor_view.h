// EditorView: a view that owns one text of at most 65,520 bytes held in a gap buffer, edits it
// (one primitive, InsertChars, replaces the selection), keeps a one-step undo inside the gap,
// maps keys through WordStar-style tables and draws the visible lines. The wheel scrolls it, and
// a paste from the terminal is one edit.
//
// Buffer layout: Chars[0 .. CursorOfs) is the text before the cursor; the gap follows
// (GapSize bytes, its last UndoDeleted bytes are the characters deleted since the cursor last
// moved, in text order); Chars[CursorOfs + GapSize .. BufferSize) is the rest of the text.
//
// Invariants whenever control leaves an operation:
//   BufferSize == TextLen + GapSize; TextLen <= 65,520; UndoDeleted <= GapSize;
//   MarkStart <= MarkEnd <= TextLen and CursorOfs is MarkStart or MarkEnd;
//   CursorPos.y == CRs before CursorOfs; CursorPos.x == ColumnOf(LineStartOf(CursorOfs),
//   CursorOfs); Extent == (256, number of lines); PaintOfs is the start of line PaintLine.
// Lines and columns are counted in 32 bits (TextPoint): a text within the 65,520-byte limit can
// have more lines, and longer lines, than 16 bits can count.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/editor_defs.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view.h"

class PositionIndicator;

class EditorView : public TView {
  public:
    // Allocates capacity bytes through AllocateBuffer; on failure tells the hook epNoMemory and
    // the view stays invalid (BufferOK false, BufferSize 0).
    EditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
               PositionIndicator* indicator, uint16_t capacity);
    // Releases the buffer with this class's ReleaseBuffer: a derived view whose AllocateBuffer
    // and ReleaseBuffer are its own releases its buffer in its own destructor (leaving Chars
    // null). Clears ClipboardEditor when it is this view.
    ~EditorView() override;
    // Stream record: the view, the three peer references, BufferSize and UndoOn. A loaded view
    // allocates its buffer, holds an empty text and keeps its updates batched until it is first
    // exposed.
    explicit EditorView(TStream& s);
    void Store(TStream& s) const override;

    // Framework entries.
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    bool Valid(uint16_t command) override;

    // Own virtual operations.
    virtual void TranslateKey(TEvent& event);
    virtual void ReleaseBuffer();
    virtual void AllocateBuffer();
    virtual bool InsertFromEditor(EditorView* source);
    // Makes room for n bytes of text plus saved deletions; a plain editor never grows.
    virtual bool ResizeBuffer(uint16_t n);
    virtual void RefreshCommands();

    // Text positions.
    uint8_t CharAt(uint16_t p) const { return static_cast<uint8_t>(Chars[PhysicalIndex(p)]); }
    uint16_t PhysicalIndex(uint16_t p) const {
        return p < CursorOfs ? p : static_cast<uint16_t>(p + GapSize);
    }
    uint16_t LineStartOf(uint16_t p) const;
    uint16_t LineEndOf(uint16_t p) const;
    uint16_t NextCharOf(uint16_t p) const;
    uint16_t PrevCharOf(uint16_t p) const;
    uint16_t NextLineOf(uint16_t p) const { return NextCharOf(LineEndOf(p)); }
    uint16_t PrevLineOf(uint16_t p) const { return LineStartOf(PrevCharOf(p)); }
    uint16_t NextWordOf(uint16_t p) const;
    uint16_t PrevWordOf(uint16_t p) const;
    int32_t ColumnOf(uint16_t lineStart, uint16_t p) const;
    uint16_t OffsetAtColumn(uint16_t lineStart, int32_t column) const;
    uint16_t MoveLines(uint16_t p, int32_t count) const;
    void ResetText(uint16_t length);
    void SelectRange(uint16_t start, uint16_t end, bool cursorAtStart);

    // Editing.
    // Replaces the selection by length characters read from *source + offset. The source is read
    // only after any resizing, so the view's own buffer (&Chars) can be the source.
    bool InsertChars(const char* const* source, uint16_t offset, uint16_t length, bool recordUndo,
                     bool keepSelected);
    bool InsertBlock(const char* chars, uint16_t length, bool keepSelected);
    void DeleteSelection();
    void DeleteSpan(uint16_t start, uint16_t end, bool selectionFirst);
    void BreakLine();
    void InsertChar(uint8_t ch, bool centre);
    void MoveCursorTo(uint16_t p, uint16_t mode);
    void ClearSelection();
    void BeginSelecting();
    bool HasSelectedText() const { return MarkStart != MarkEnd; }
    bool IsClipboardEditor() const { return ClipboardEditor == this; }
    void ToggleOverwrite();
    void UndoLast();
    // A copy (and so a cut) also sends the copied text to the system clipboard.
    bool CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Inserts text pasted into the terminal as one edit in place of the selection: every line
    // end (CR LF, CR, LF) becomes CR LF, with no auto-indent and no overwrite. Text that does not
    // fit is refused whole with epNoMemory. centre: as for typing.
    void InsertPaste(std::string_view text, bool centre);

    // Update batching.
    void BeginUpdate() { ++UpdateLock; }
    void EndUpdate();
    void RequestUpdate(uint8_t flags);
    void FlushUpdate();
    void SetCommandEnabled(uint16_t command, bool enable);

    // Display.
    void DrawRows(int16_t row, int16_t count, uint16_t lineOffset);
    // Fills cells[0 .. width) with the line that starts at lineOffset, in colours.normal for
    // unselected and colours.selected for selected characters. cells must hold width cells.
    struct Colours {
        uint8_t normal;
        uint8_t selected;
    };
    void RenderLine(term::Cell* cells, uint16_t lineOffset, int width, Colours colours) const;
    void ScrollViewTo(int32_t x, int32_t y);
    void ScrollToCursor(bool centre);
    bool IsCursorVisible() const {
        return ScrollPos.y <= CursorPos.y && CursorPos.y < ScrollPos.y + Size.y;
    }
    uint16_t OffsetAtMouse(TPoint where);

    // Search and replace, driven by SearchText, ReplaceText and EditorOptions (editor/search.h).
    // Finds pattern from the cursor forwards and selects it; false when there is no match.
    bool SearchFor(std::string_view pattern, uint16_t options);
    void RunSearchReplace();
    void PromptFind();
    void PromptReplace();

    // Runs one editor command; false when the view does not know it.
    bool ExecuteCommand(uint16_t command, uint16_t mode);

    TScrollBar* HorzBar = nullptr;
    TScrollBar* VertBar = nullptr;
    PositionIndicator* PosIndicator = nullptr;
    char* Chars = nullptr;
    uint16_t BufferSize = 0;
    uint16_t TextLen = 0;
    uint16_t GapSize = 0;
    uint16_t MarkStart = 0;
    uint16_t MarkEnd = 0;
    uint16_t CursorOfs = 0;
    TextPoint CursorPos;
    TextPoint ScrollPos;
    TextPoint Extent;
    int32_t PaintLine = 0;
    uint16_t PaintOfs = 0;
    uint16_t UndoDeleted = 0;
    uint16_t UndoInserted = 0;
    bool BufferOK = false;
    bool UndoOn = false;
    bool Dirty = false;
    bool BlockMode = false;
    bool OverwriteOn = false;
    bool AutoIndentOn = false;
    uint8_t UpdateLock = 0;
    uint8_t PendingRedraw = 0;
    int16_t PrefixState = 0;

  protected:
    // For views that bring their own buffer (a derived AllocateBuffer cannot run from this
    // constructor): stores the fields but allocates nothing; the derived constructor then calls
    // InitBuffer.
    struct DeferBuffer {};
    EditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
               PositionIndicator* indicator, uint16_t capacity, DeferBuffer);
    // AllocateBuffer, BufferOK or the out-of-memory report, then an empty text.
    void InitBuffer();
    // Reads the stored fields only; the derived load constructor then calls BeginUpdate and
    // InitBuffer.
    EditorView(TStream& s, DeferBuffer);

  private:
    bool everExposed_ = false;
    // LineStartOf(CursorOfs), kept with CursorPos so that moving along a line or typing
    // continues the column from where it was instead of counting from the line's start.
    uint16_t cursorLineStart_ = 0;

    // Whether the character before p is a CR (the cursor's line start then depends on what
    // follows it).
    bool AfterBreak(uint16_t p) const {
        return p > 0 && CharAt(static_cast<uint16_t>(p - 1)) == '\r';
    }
    // Looks the cursor's line start up and counts its column from there; then re-anchors
    // PaintLine/PaintOfs at the cursor's line.
    void LocateCursor();
    // Re-anchors PaintLine/PaintOfs at the cursor's line, whose start is known.
    void AnchorPaintAtCursor() {
        PaintLine = CursorPos.y;
        PaintOfs = cursorLineStart_;
    }

    // Writes count cells to view row row.
    void WriteCells(int16_t row, const term::Cell* cells, int count);
    void MouseSelect(TEvent& event, uint16_t mode);
    void SendSelectionToSystemClipboard() const;
    // Shows scroll position pos of 0 .. max on bar.
    static void SetScrollBar(TScrollBar& bar, int32_t pos, int32_t max, int pageStep);
    void SyncScrollBar(TScrollBar* bar);
};

// Editing an EditorView: the one insertion primitive, deletion, typing, line breaks, selection,
// undo and the clipboard.
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/editor_view.h"

EditorPromptFunc EditorPromptHook = NoPrompt;
EditorView* ClipboardEditor = nullptr;

uint16_t NoPrompt(uint16_t, void*) {
    return cmCancel;
}

bool EditorView::InsertChars(const char* const* source, uint16_t offset, uint16_t length,
                             bool recordUndo, bool keepSelected) {
    BlockMode = false;
    uint16_t selLen = static_cast<uint16_t>(MarkEnd - MarkStart);
    if (selLen == 0 && length == 0) return true;

    uint16_t delLen = 0;
    if (recordUndo) {
        if (CursorOfs == MarkStart) {
            delLen = selLen;
        } else if (selLen > UndoInserted) {
            delLen = static_cast<uint16_t>(selLen - UndoInserted);
        }
    }
    uint16_t kept = static_cast<uint16_t>(TextLen + UndoDeleted);
    uint32_t need = static_cast<uint16_t>(kept - selLen + delLen) + uint32_t{length};
    if (need > kept) {
        if (need > kMaxBufferSize || !ResizeBuffer(static_cast<uint16_t>(need))) {
            EditorPromptHook(epNoMemory, nullptr);
            // The selection is emptied at the cursor, not at its start: an empty selection away
            // from the cursor would make the next overwrite or keep-selected insertion take
            // the characters between them for selected ones.
            MarkStart = MarkEnd = CursorOfs;
            return false;
        }
    }

    uint16_t selLines = CountBreaks(Chars + PhysicalIndex(MarkStart), selLen);
    // Whether the cursor ends on the line it is on, with the same line start, so that its
    // column can follow the characters passed over instead of being counted from the start.
    bool sameLine = true;
    if (CursorOfs == MarkEnd) {
        // The selection lies before the gap (or is empty): it joins the gap, and the cursor
        // steps back over it (a column is known backwards only when no tab is passed over).
        if (selLen > 0) {
            sameLine = selLines == 0 && !AfterBreak(MarkStart) &&
                       std::memchr(Chars + MarkStart, '\t', selLen) == nullptr;
            if (sameLine) CursorPos.x -= selLen;
        }
        if (recordUndo) {
            if (delLen > 0) {
                std::memmove(Chars + CursorOfs + GapSize - UndoDeleted - delLen, Chars + MarkStart,
                             delLen);
            }
            UndoInserted = static_cast<uint16_t>(UndoInserted - (selLen - delLen));
        }
        CursorOfs = MarkStart;
        CursorPos.y -= selLines;
    }
    // Otherwise the selection lies after the gap and becomes the gap's last bytes, right after
    // the characters already saved, when GapSize grows below.
    if (ScrollPos.y > CursorPos.y) ScrollPos.y = std::max(ScrollPos.y - selLines, CursorPos.y);
    uint16_t lines = 0;
    if (length > 0) {
        std::memmove(Chars + CursorOfs, *source + offset, length);
        lines = CountBreaks(Chars + CursorOfs, length);
        if (sameLine) {
            sameLine = lines == 0 && !AfterBreak(CursorOfs);
            if (sameLine) CursorPos.x = AdvanceColumn(CursorPos.x, Chars + CursorOfs, length);
        }
    }
    CursorOfs = static_cast<uint16_t>(CursorOfs + length);
    CursorPos.y += lines;
    // The new length is set before the cursor's line start is looked up, so that the lookup sees
    // the text as it now is.
    TextLen = static_cast<uint16_t>(TextLen + length - selLen);
    GapSize = static_cast<uint16_t>(GapSize - (length - selLen));
    if (sameLine) {
        AnchorPaintAtCursor();
    } else {
        LocateCursor();
    }
    if (!keepSelected) MarkStart = CursorOfs;
    MarkEnd = CursorOfs;
    if (recordUndo) {
        UndoDeleted = static_cast<uint16_t>(UndoDeleted + delLen);
        UndoInserted = static_cast<uint16_t>(UndoInserted + length);
    }
    Extent.y += lines - selLines;
    ScrollPos.y = std::max(0, std::min(ScrollPos.y, Extent.y - Size.y));
    if (!IsClipboardEditor()) Dirty = true;
    (void)ResizeBuffer(static_cast<uint16_t>(TextLen + UndoDeleted));
    RequestUpdate(selLines == 0 && lines == 0 ? updLine : updView);
    return true;
}

bool EditorView::InsertBlock(const char* chars, uint16_t length, bool keepSelected) {
    return InsertChars(&chars, 0, length, UndoOn, keepSelected);
}

bool EditorView::InsertFromEditor(EditorView* source) {
    uint16_t start = source->PhysicalIndex(source->MarkStart);
    uint16_t length = static_cast<uint16_t>(source->MarkEnd - source->MarkStart);
    return InsertChars(&source->Chars, start, length, UndoOn, IsClipboardEditor());
}

void EditorView::DeleteSelection() {
    InsertBlock(nullptr, 0, false);
}

void EditorView::DeleteSpan(uint16_t start, uint16_t end, bool selectionFirst) {
    if (selectionFirst && HasSelectedText()) {
        DeleteSelection();
        return;
    }
    SelectRange(CursorOfs, end, true);
    DeleteSelection();
    SelectRange(start, CursorOfs, false);
    DeleteSelection();
}

void EditorView::InsertChar(uint8_t ch, bool centre) {
    BeginUpdate();
    // The cursor is at its line's end when a CR or the end of the text follows it (looked at
    // directly rather than by searching the rest of the line).
    const bool atLineEnd = CursorOfs == TextLen || CharAt(CursorOfs) == '\r';
    if (OverwriteOn && !HasSelectedText() && !atLineEnd) {
        MarkEnd = NextCharOf(CursorOfs);
    }
    char c = static_cast<char>(ch);
    InsertBlock(&c, 1, false);
    ScrollToCursor(centre);
    EndUpdate();
}

void EditorView::BreakLine() {
    if (!InsertBlock(LineBreakChars, 2, false) || !AutoIndentOn) return;
    // The new line copies the blanks and tabs that begin the line the break went into, up to the
    // break. They lie before the gap, so they are read from the view's own buffer. (Reading them
    // only after the break went in keeps a replaced selection from leaving stale gap bytes there.)
    uint16_t breakAt = static_cast<uint16_t>(CursorOfs - 2);
    uint16_t s = LineStartOf(breakAt);
    uint16_t i = s;
    while (i < breakAt && (CharAt(i) == ' ' || CharAt(i) == '\t')) ++i;
    InsertChars(&Chars, s, static_cast<uint16_t>(i - s), UndoOn, false);
}

void EditorView::MoveCursorTo(uint16_t p, uint16_t mode) {
    uint16_t anchor = p;
    if (mode & selExtend) anchor = CursorOfs == MarkStart ? MarkEnd : MarkStart;
    if (p < anchor) {
        if (mode & selLines) {
            p = PrevLineOf(NextLineOf(p));
            anchor = NextLineOf(PrevLineOf(anchor));
        }
        SelectRange(p, anchor, true);
    } else {
        if (mode & selLines) {
            p = NextLineOf(p);
            anchor = PrevLineOf(NextLineOf(anchor));
        }
        SelectRange(anchor, p, false);
    }
}

void EditorView::ClearSelection() {
    BlockMode = false;
    SelectRange(CursorOfs, CursorOfs, false);
}

void EditorView::BeginSelecting() {
    ClearSelection();
    BlockMode = true;
}

void EditorView::ToggleOverwrite() {
    OverwriteOn = !OverwriteOn;
    SetState(sfCursorIns, !GetState(sfCursorIns));
}

void EditorView::UndoLast() {
    if (UndoDeleted == 0 && UndoInserted == 0) return;
    MarkStart = static_cast<uint16_t>(CursorOfs - UndoInserted);
    MarkEnd = CursorOfs;
    uint16_t n = UndoDeleted;
    // The saved characters are copied out before the insertion: a buffer that resizes while the
    // record is already cleared would not carry them along.
    std::string saved(Chars + CursorOfs + GapSize - n, n);
    UndoDeleted = 0;
    UndoInserted = 0;
    const char* from = saved.data();
    InsertChars(&from, 0, n, false, true);
}

bool EditorView::CopyToClipboard() {
    if (ClipboardEditor == nullptr || ClipboardEditor == this) return false;
    bool result = ClipboardEditor->InsertFromEditor(this);
    if (result) SendSelectionToSystemClipboard();
    BlockMode = false;
    RequestUpdate(updCursor);
    return result;
}

void EditorView::CutToClipboard() {
    if (CopyToClipboard()) DeleteSelection();
}

void EditorView::PasteFromClipboard() {
    if (ClipboardEditor != nullptr && ClipboardEditor != this) InsertFromEditor(ClipboardEditor);
}

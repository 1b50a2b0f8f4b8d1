// Batched screen updates of an EditorView and the enabling of its commands.
#include <algorithm>

#include "editor/editor_view.h"
#include "editor/position_indicator.h"

// Closes one BeginUpdate, and only the outermost one flushes. A call when the lock is already 0
// does nothing, so the 8-bit counter cannot wrap below zero.
void EditorView::EndUpdate() {
    if (UpdateLock > 0) {
        --UpdateLock;
        if (UpdateLock == 0) FlushUpdate();
    }
}

// Flags collect by OR. While updates are batched they wait for the EndUpdate that brings the lock
// back to 0.
void EditorView::RequestUpdate(uint8_t flags) {
    PendingRedraw |= flags;
    if (UpdateLock == 0) FlushUpdate();
}

void EditorView::FlushUpdate() {
    if (PendingRedraw == 0) return;
    // A cursor far outside the view is placed just outside it, where it is hidden; the view's
    // own coordinates are 16-bit.
    SetCursor(std::clamp(CursorPos.x - ScrollPos.x, -1, static_cast<int32_t>(Size.x)),
              std::clamp(CursorPos.y - ScrollPos.y, -1, static_cast<int32_t>(Size.y)));
    // A full redraw already covers the cursor's line, so that line alone is drawn only without
    // updView and only when its row is on screen.
    if (PendingRedraw & updView) {
        DrawView();
    } else if ((PendingRedraw & updLine) && IsCursorVisible()) {
        DrawRows(static_cast<int16_t>(CursorPos.y - ScrollPos.y), 1, cursorLineStart_);
    }
    // The bar's maximum is Extent minus Size: 100 lines in a 20-row view give 0 .. 80, paged by 19
    // rows.
    if (HorzBar != nullptr) SetScrollBar(*HorzBar, ScrollPos.x, Extent.x - Size.x, Size.x / 2);
    if (VertBar != nullptr) SetScrollBar(*VertBar, ScrollPos.y, Extent.y - Size.y, Size.y - 1);
    if (PosIndicator != nullptr) PosIndicator->SetPosition(CursorPos, Dirty);
    if (GetState(sfActive)) RefreshCommands();
    PendingRedraw = 0;
}

void EditorView::SetCommandEnabled(uint16_t command, bool enable) {
    TCommandSet one{command};
    // An inactive view always disables, so the commands follow the active editor only.
    if (enable && GetState(sfActive)) {
        EnableCommands(one);
    } else {
        DisableCommands(one);
    }
}

void EditorView::RefreshCommands() {
    SetCommandEnabled(cmUndo, UndoDeleted != 0 || UndoInserted != 0);
    // The clipboard's own editor leaves cut, copy and paste as they were.
    if (!IsClipboardEditor()) {
        SetCommandEnabled(cmCut, HasSelectedText());
        SetCommandEnabled(cmCopy, HasSelectedText());
        SetCommandEnabled(cmPaste,
                          ClipboardEditor != nullptr && ClipboardEditor->HasSelectedText());
    }
    SetCommandEnabled(cmClear, HasSelectedText());
    SetCommandEnabled(cmFindText, true);
    SetCommandEnabled(cmReplaceText, true);
    SetCommandEnabled(cmRepeatSearch, true);
}

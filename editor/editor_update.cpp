// Batched screen updates of an EditorView and the enabling of its commands.
#include "editor/editor_view.h"
#include "editor/position_indicator.h"

void EditorView::EndUpdate() {
    if (UpdateLock > 0) {
        --UpdateLock;
        if (UpdateLock == 0) FlushUpdate();
    }
}

void EditorView::RequestUpdate(uint8_t flags) {
    PendingRedraw |= flags;
    if (UpdateLock == 0) FlushUpdate();
}

void EditorView::FlushUpdate() {
    if (PendingRedraw == 0) return;
    SetCursor(CursorPos.x - ScrollPos.x, CursorPos.y - ScrollPos.y);
    if (PendingRedraw & updView) {
        DrawView();
    } else if (PendingRedraw & updLine) {
        DrawRows(static_cast<int16_t>(CursorPos.y - ScrollPos.y), 1, LineStartOf(CursorOfs));
    }
    if (HorzBar != nullptr) {
        HorzBar->SetParams(ScrollPos.x, 0, Extent.x - Size.x, Size.x / 2, 1);
    }
    if (VertBar != nullptr) {
        VertBar->SetParams(ScrollPos.y, 0, Extent.y - Size.y, Size.y - 1, 1);
    }
    if (PosIndicator != nullptr) PosIndicator->SetPosition(CursorPos, Dirty);
    if (GetState(sfActive)) RefreshCommands();
    PendingRedraw = 0;
}

void EditorView::SetCommandEnabled(uint16_t command, bool enable) {
    TCommandSet one{command};
    if (enable && GetState(sfActive)) {
        EnableCommands(one);
    } else {
        DisableCommands(one);
    }
}

void EditorView::RefreshCommands() {
    SetCommandEnabled(cmUndo, UndoDeleted != 0 || UndoInserted != 0);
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

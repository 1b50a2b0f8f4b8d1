// Stream records of the editor's views and their registration.
//
// editor view (70):        view, horizontal bar, vertical bar, indicator (peer references),
//                          BufferSize (16), UndoOn (8).
// memo (71):               editor view, text length n (16), the n text bytes.
// file editor (72):        editor view, FilePath (counted string), MarkStart, MarkEnd,
//                          CursorOfs (16 each). The text is read from the file again.
// position indicator (73): view.
// editor window (74):      window, the editor (subview reference).
// Numbers little-endian.
#include "editor/editor_view.h"
#include "editor/position_indicator.h"

EditorView::EditorView(TStream& s, DeferBuffer) : TView(s) {
    GetPeerViewPtr(s, HorzBar);
    GetPeerViewPtr(s, VertBar);
    GetPeerViewPtr(s, PosIndicator);
    BufferSize = s.ReadU16();
    if (BufferSize > MaxBufferSize) BufferSize = MaxBufferSize;
    UndoOn = s.ReadU8() != 0;
}

EditorView::EditorView(TStream& s) : EditorView(s, DeferBuffer{}) {
    // Updates stay batched until the view is first exposed (see SetState).
    BeginUpdate();
    InitBuffer();
}

void EditorView::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, HorzBar);
    PutPeerViewPtr(s, VertBar);
    PutPeerViewPtr(s, PosIndicator);
    s.WriteU16(BufferSize);
    s.WriteU8(UndoOn ? 1 : 0);
}

// Stream records of the editor's views and their registration.
//
// editor view (70):        view, horizontal bar, vertical bar, indicator (peer references),
//                          BufferSize (16), UndoOn (8).
// memo (71):               editor view, text length n (16), the n text bytes.
// file editor (72):        editor view, FilePath (counted string), MarkStart, MarkEnd,
//                          CursorOfs (16 each). The text is read from the file again (an
//                          untitled one starts empty).
// position indicator (73): view.
// editor window (74):      window, the editor (subview reference).
// Numbers little-endian.
#include "editor/editor_types.h"
#include "editor/editor_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor_view.h"
#include "editor/memo_view.h"
#include "editor/position_indicator.h"
#include "framework/streams/streamable.h"

EditorView::EditorView(TStream& s, DeferBuffer) : TView(s) {
    // A view stored before editors took the wheel and pastes takes them too.
    EventMask |= evMouseWheel | evPaste;
    GetPeerViewPtr(s, HorzBar);
    GetPeerViewPtr(s, VertBar);
    GetPeerViewPtr(s, PosIndicator);
    BufferSize = s.ReadU16();
    if (BufferSize > kMaxBufferSize) BufferSize = kMaxBufferSize;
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

FileEditorView::FileEditorView(TStream& s) : EditorView(s, DeferBuffer{}) {
    // The stored capacity is not used: the file decides.
    BufferSize = 0;
    BeginUpdate();  // released when the view is first exposed
    InitBuffer();
    FilePath.Set(s.ReadStr());
    // An untitled document has no file to read: it comes back empty, as a new one starts.
    if (BufferOK && !FilePath.Empty()) BufferOK = ReadTextFile();
    const uint16_t start = s.ReadU16();
    const uint16_t end = s.ReadU16();
    const uint16_t cursor = s.ReadU16();
    // A file that shrank below the stored selection opens with the cursor at the start.
    if (BufferOK && s.Ok() && start <= end && end <= TextLen) {
        SelectRange(start, end, cursor == start);
        ScrollToCursor(true);
    }
}

void FileEditorView::Store(TStream& s) const {
    EditorView::Store(s);
    s.WriteStr(FilePath.Get());
    s.WriteU16(MarkStart);
    s.WriteU16(MarkEnd);
    s.WriteU16(CursorOfs);
}

PositionIndicator::PositionIndicator(TStream& s) : TView(s) {}

void RegisterEditorClasses() {
    RegisterType<EditorView>(idEditorView);
    RegisterType<MemoView>(idMemoView);
    RegisterType<FileEditorView>(idFileEditorView);
    RegisterType<PositionIndicator>(idPositionIndicator);
    RegisterType<EditorWindow>(idEditorWindow);
}

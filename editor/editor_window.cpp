/*
 * Builds an editor window from two scroll bars and a position indicator, all inserted hidden, and
 * then a FileEditorView over the interior that drives them. Loading restores the pane pointer from
 * its subview reference. Closing the clipboard's window only hides it.
 */
#include "editor/editor_window.h"

#include "editor/file_editor_view.h"
#include "editor/position_indicator.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"

EditorWindow::EditorWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : TWindow(bounds, "", number) {
    Options |= ofTileable;
    const int16_t w = Size.x;
    const int16_t h = Size.y;
    // Hidden until the window is active.
    auto hidden = [](auto view) {
        view->Hide();
        return view;
    };
    // The horizontal bar begins at column 18, right of the indicator's columns 2 .. 16.
    auto* horzBar = Insert(hidden(std::make_unique<TScrollBar>(TRect(18, h - 1, w - 2, h))));
    auto* vertBar = Insert(hidden(std::make_unique<TScrollBar>(TRect(w - 1, 1, w, h - 1))));
    auto* indicator = Insert(hidden(std::make_unique<PositionIndicator>(TRect(2, h - 1, 16, h))));
    TRect interior = GetExtent();
    interior.Grow(-1, -1);
    // The interior is the extent grown by -1 on each side, inside the frame.
    EditorPane = Make<FileEditorView>(interior, horzBar, vertBar, indicator, fileName);
}

EditorWindow::EditorWindow(TStream& s) : TWindow(s) {
    GetSubViewPtr(s, EditorPane);
}

void EditorWindow::Store(TStream& s) const {
    TWindow::Store(s);
    PutSubViewPtr(s, EditorPane);
}

void EditorWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmTitleChanged) {
        if (Frame != nullptr) Frame->DrawView();
        ClearEvent(event);
    }
}

void EditorWindow::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    // Only the minimum width is raised; the maximum stays as the base class set it.
    if (min.x < kMinEditorWindowWidth) min.x = kMinEditorWindowWidth;
}

void EditorWindow::Close() {
    if (EditorPane != nullptr && EditorPane->IsClipboardEditor()) {
        Hide();
    } else {
        TWindow::Close();
    }
}

// maxSize is not used, so the full path is returned at any length.
std::string EditorWindow::GetTitle(int16_t) {
    if (EditorPane == nullptr) return Title;
    if (EditorPane->IsClipboardEditor()) return "Clipboard";
    if (EditorPane->FilePath.Empty()) return "Untitled";
    return EditorPane->FilePath.Get();
}

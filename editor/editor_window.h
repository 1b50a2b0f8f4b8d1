// EditorWindow: the framed window around a FileEditorView, with a horizontal scroll bar and a
// position indicator in the bottom frame row and a vertical scroll bar in the right frame
// column; the three frame views show only while the editor is active. It serves for documents
// and for the clipboard, whose window only hides when closed.
#pragma once

#include <string>
#include <string_view>

#include "framework/views/window.h"

class FileEditorView;

class EditorWindow : public TWindow {
  public:
    // An empty file name gives an untitled document.
    EditorWindow(const TRect& bounds, std::string_view fileName, int16_t number);
    // Stream record: the window, then the editor as a subview reference.
    explicit EditorWindow(TStream& s);
    void Store(TStream& s) const override;

    // The broadcast cmTitleChanged redraws the frame with the new title.
    void HandleEvent(TEvent& event) override;
    // At least 23 columns wide.
    void SizeLimits(TPoint& min, TPoint& max) override;
    // The clipboard's window hides; any other closes when its editor agrees.
    void Close() override;
    // "Clipboard", "Untitled" or the file's full path.
    std::string GetTitle(int16_t maxSize) override;

    FileEditorView* EditorPane = nullptr;  // a subview, owned by the window
};

// The smallest width of an editor window.
inline constexpr int16_t kMinEditorWindowWidth = 23;

// MemoView: an editor used as a dialog control. Its data record is its text: a 16-bit
// little-endian length followed by BufferSize bytes (the text, then zero bytes). Tab is left to
// the dialog (it moves the focus); Ctrl+I still types a TAB.
//
// A length larger than the memo's capacity (a damaged record or stream) is cut to the capacity:
// only the bytes that fit are taken, never more than the record holds.
#pragma once

#include "editor/editor_view.h"

class MemoView : public EditorView {
  public:
    MemoView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
             PositionIndicator* indicator, uint16_t capacity);
    // Stream record: the editor view, then the text length n and the n text bytes.
    explicit MemoView(TStream& s);
    void Store(TStream& s) const override;

    uint16_t DataSize() override;
    void GetData(std::span<std::byte> rec) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetData(std::span<const std::byte> rec) override;
};

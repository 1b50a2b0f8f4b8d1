// TInputLine: a one-line text field of at most MaxLen characters (MaxLen <= 255). Typing inserts
// (Ins toggles overwriting); Left/Right/Home/End move, with Shift they extend the selection;
// Backspace and Del delete the selection or one character; Ctrl+Y clears. The text scrolls
// horizontally with arrows at the edges showing hidden text; the mouse places the cursor, drags
// a selection and double-click selects everything. Gaining the focus selects the whole text, so
// typing replaces it. A paste is inserted as typed text would be, without its line ends, as far
// as it fits.
//
// Data record: MaxLen + 1 bytes, a length byte followed by MaxLen character bytes (the unused
// tail zero).
#pragma once

#include <string>

#include "framework/views/view.h"

class TInputLine : public TView {
  public:
    TInputLine(const TRect& bounds, int maxLen);
    explicit TInputLine(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette* GetPalette() const override;
    uint16_t DataSize() override;
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;

    // Replaces the text (cut to MaxLen) and selects all of it.
    void SetText(std::string_view text);
    void SelectAll(bool enable);

    std::string Data;
    int MaxLen;
    int CurPos = 0;
    int FirstPos = 0;
    int SelStart = 0;
    int SelEnd = 0;

  private:
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void DeleteSelect();
    void InsertPaste(std::string_view text);
    void AdjustSelectBlock(int anchor);
    void MakeCursorVisible();

    bool overwrite_ = false;
};

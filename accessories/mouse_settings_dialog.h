// The mouse options dialog: a scroll bar for the double-click speed that takes effect at once
// (Cancel puts the old speed back), a test line that changes colour on every double click, and a
// check box that swaps the left and right buttons. The dialog's data record is the check boxes'
// 16-bit value: bit 0 set means swapped.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"

class TScrollBar;

// A line of static text that switches between two colours (a label's normal and selected text)
// on every double click.
class DoubleClickTester : public TStaticText {
  public:
    DoubleClickTester(const TRect& bounds, std::string text);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    bool Lit = false;
};

class MouseSettingsDialog : public TDialog {
  public:
    MouseSettingsDialog();

    void HandleEvent(TEvent& event) override;

    TScrollBar* SpeedBar = nullptr;
    // The double-click interval when the dialog was built; cancelling restores it.
    uint16_t SavedDelay = 0;
};

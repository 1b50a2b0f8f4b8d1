// TDialog: a grey, movable window with a close icon that runs modally. Esc and the close icon
// end it with cmCancel; Enter presses the default button (broadcast cmDefault); a pressed
// cmOK, cmCancel, cmYes or cmNo button ends it with that command once the dialog is valid;
// Tab and Shift+Tab move the focus between the selectable controls. Its data record is its
// controls' records in insertion order (the group's DataSize/GetData/SetData).
#pragma once

#include <string>

#include "framework/views/window.h"

// Palettes of dialogs; the standard one is grey.
inline constexpr int16_t dpGrayDialog = 0;
inline constexpr int16_t dpBlueDialog = 1;
inline constexpr int16_t dpCyanDialog = 2;

class TDialog : public TWindow {
  public:
    TDialog(const TRect& bounds, std::string title);
    explicit TDialog(TStream& s);

    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    bool Valid(uint16_t command) override;
    void EndModal(uint16_t command) override;
};

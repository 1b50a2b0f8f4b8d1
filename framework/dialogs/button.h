// TButton: a push button with a shadow. It is pressed by the mouse (released over it), by Space
// while focused, by its hot letter (Alt+letter from anywhere in the dialog, the plain letter
// when no focused control takes it), and by Enter while it is the default button. A press sends
// Command to the dialog, or with bfBroadcast broadcasts it with the button as the information.
// A button whose command is disabled is dimmed and cannot be pressed.
#pragma once

#include <string>

#include "framework/dialogs/dialog_consts.h"
#include "framework/views/view.h"

class TButton : public TView {
  public:
    TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);
    explicit TButton(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette* GetPalette() const override;

    // Shows the default look (true) or the normal one; the dialog has one default button.
    void MakeDefault(bool enable);
    virtual void Press();

    std::string Title;
    uint16_t Command;
    uint8_t Flags;
    bool AmDefault;

  private:
    void DrawState(bool down);
};

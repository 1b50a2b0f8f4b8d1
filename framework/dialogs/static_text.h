// TStaticText: fixed text in a dialog. Character 13 breaks a line, a line that starts with
// character 3 is centred, long lines wrap at word boundaries.
#pragma once

#include <string>

#include "framework/views/view.h"

class TStaticText : public TView {
  public:
    TStaticText(const TRect& bounds, std::string text);
    explicit TStaticText(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette* GetPalette() const override;
    // The text to show; descendants may compute it.
    virtual std::string GetText() const { return Text; }

    std::string Text;
};

// TLabel: a one-line caption for another control (its Link). A click on it or its hot letter
// (Alt+letter from anywhere, the plain letter when no focused control takes it) focuses the
// linked control; it lights up while the linked control has the focus.
class TLabel : public TStaticText {
  public:
    TLabel(const TRect& bounds, std::string text, TView* link);
    explicit TLabel(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    TView* Link;
    bool Light = false;

  private:
    void FocusLink(TEvent& event);
};

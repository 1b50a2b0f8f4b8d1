// TScroller: a view onto a larger area (Limit) shown from the offset Delta. It follows its scroll
// bars (cmScrollBarChanged from either) and keeps them in step with ScrollTo and SetLimit. The
// wheel scrolls it three lines (with Shift, three columns).
#pragma once

#include "framework/views/view.h"

class TScrollBar;

class TScroller : public TView {
  public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    explicit TScroller(TStream& s);
    void Store(TStream& s) const override;

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TPoint Delta;
    TPoint Limit;

    void ChangeBounds(const TRect& bounds) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Takes Delta from the bars and redraws when it changed.
    virtual void ScrollDraw();
    void ScrollTo(int x, int y);
    // The size of the whole area; the bars' ranges and page steps follow.
    void SetLimit(int x, int y);

  protected:
    void CheckDraw();

    uint8_t DrawLock = 0;
    bool DrawFlag = false;

  private:
    void ShowSBar(TScrollBar* bar);
};

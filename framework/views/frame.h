// TFrame: the border of a window. Double lines while the window is active, single while it is
// passive or being dragged; the title from the window's GetTitle, cut to fit; the window number;
// the close icon "[■]" on the left and the zoom icon on the right of the top line; the resize
// corner at the bottom right. Mouse actions on it close, zoom, move and resize the window.
#pragma once

#include "framework/views/view.h"

class TWindow;

class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& s);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;

  private:
    TWindow* Window() const;
    void DragWindow(TEvent& event, uint8_t mode);
    // Follows the mouse until the button is released; answers whether it was released on the
    // icon that starts at column x0 (three cells wide) of the top line.
    bool TrackIcon(TEvent& event, int x0);
};

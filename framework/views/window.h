// TWindow: a framed, movable, numbered group on the desktop.
#pragma once

#include <string>
#include <string_view>

#include "framework/views/group.h"

class TFrame;
class TScrollBar;

// Window flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

// A window without a number.
inline constexpr int16_t wnNoNumber = 0;

// Window palettes (TWindow::Palette).
inline constexpr int16_t wpBlueWindow = 0;
inline constexpr int16_t wpCyanWindow = 1;
inline constexpr int16_t wpGrayWindow = 2;

// StandardScrollBar options.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

// The smallest window a user can make by dragging.
inline const TPoint minWinSize{16, 6};

class TWindow : public TGroup {
  public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    explicit TWindow(TStream& s);
    void Store(TStream& s) const override;

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int16_t Number = wnNoNumber;
    int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    // Closes the window when Valid(cmClose) agrees: it is removed and destroyed.
    virtual void Close();
    // The title the frame shows, at most maxSize characters wanted.
    virtual std::string GetTitle(int16_t maxSize);
    // Toggles between the largest size and the size before zooming.
    virtual void Zoom();

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    const TPalette* GetPalette() const override;

    // A scroll bar along the right edge (sbVertical) or the bottom edge, inserted into the window.
    TScrollBar* StandardScrollBar(uint16_t options);
};

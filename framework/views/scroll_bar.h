// TScrollBar: a horizontal (one row high) or vertical (one column wide) bar with two arrows,
// a page area and an indicator. Its value runs from Min to Max; the mouse (with automatic
// repeat) and, with ofPostProcess, the keyboard change it. Every change of the value is
// broadcast to the owner as cmScrollBarChanged; a click as cmScrollBarClicked.
#pragma once

#include <array>

#include "framework/views/view.h"

// Parts of a scroll bar, as GetPartCode answers them.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

class TScrollBar : public TView {
  public:
    explicit TScrollBar(const TRect& bounds);
    explicit TScrollBar(TStream& s);
    void Store(TStream& s) const override;

    int16_t Value = 0;
    int16_t Min = 0;
    int16_t Max = 0;
    int16_t PgStep = 1;
    int16_t ArStep = 1;
    // Back arrow, forward arrow, page area, indicator, and the area of a bar without range.
    std::array<uint8_t, 5> Chars{};

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // Tells the owner that the value changed.
    virtual void ScrollDraw();
    // The step for a part: an arrow's or a page's, backwards negative.
    virtual int ScrollStep(int part);

    // Sets everything at once; the value is clamped into Min..Max, Max is at least Min.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
    void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
    void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

    // The indicator's cell, from 1 to the bar's length - 2.
    int GetPos() const;
    // The bar's length, at least 3.
    int GetSize() const;

  private:
    void DrawPos(int pos);
    int GetPartCode(TPoint mouse, int pos, int size) const;
};

// The clock in the top right corner: the time of day as hh:mm:ss, redrawn when the second moves
// on. The application calls Tick on every idle turn.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "framework/views/view.h"

// N in decimal, with a leading "0" when it has a single digit.
std::string TwoDigits(uint16_t n);

class ClockView : public TView {
  public:
    explicit ClockView(const TRect& bounds);

    void Draw() override;
    // "hh:mm:ss".
    virtual std::string FormatTime(uint16_t hour, uint16_t minute, uint16_t second);
    // Reads the time of day and redraws when it moved on by RefreshSeconds or more.
    virtual void Tick();

    // Where Tick reads the time of day: the application's terminal clock by default.
    std::function<std::tm()> TimeSource;

    uint8_t RefreshSeconds = 1;
    uint16_t ShownTime[3] = {65535, 65535, 65535};  // hour, minute, second
    std::string TimeText;
};

// The clock's place: the application's extent with the left edge 9 columns from the right and
// one line high.
TRect ClockBounds(const TRect& applicationExtent);

// The calendar: MonthView shows one month as a grid of weeks, Sunday first, with today's date in
// the highlight colour, and pages a month at a time by keys ("+"/Down forward, "-"/Up back) and
// by the two triangles of its heading; MonthWindow is the framed window that holds it.
//
// Invariants: 1 <= ShownMonth <= 12. Today's date is read once, when the view is built or loaded,
// and kept for the view's life.
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/window.h"

// The day of the week of a date, 0 = Sunday ... 6 = Saturday, by the Gregorian calendar, in
// signed 16-bit arithmetic.
int WeekdayOf(int16_t day, int16_t month, int16_t year);
// The number of days of a month (1-12) of a year, by the Gregorian leap-year rule.
uint16_t DaysInMonth(uint16_t month, uint16_t year);
// N right-aligned in 2 columns (" 7", "23").
std::string DayText(int n);

class MonthView : public TView {
  public:
    explicit MonthView(const TRect& bounds);
    // The view's record, then ShownYear and ShownMonth (16 bits each); today's date is read anew.
    explicit MonthView(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    void NextMonth();
    void PreviousMonth();
    // The heading line: month name, year, and the two triangles.
    std::string Heading() const;
    // The columns of the upward (next month) and downward (previous month) triangles in row 0.
    int NextMonthColumn() const;
    int PreviousMonthColumn() const { return NextMonthColumn() + 3; }

    uint16_t ShownYear = 0;
    uint16_t ShownMonth = 0;
    uint16_t MonthLength = 0;  // of the month on display, recomputed by every draw
    uint16_t TodayYear = 0;
    uint16_t TodayMonth = 0;
    uint16_t TodayDay = 0;

  private:
    void ReadToday();
};

class MonthWindow : public TWindow {
  public:
    MonthWindow();
    explicit MonthWindow(TStream& s) : TWindow(s) {}
};

// Stream types 10020 (MonthView) and 10021 (MonthWindow).
inline constexpr uint16_t idMonthView = 10020;
inline constexpr uint16_t idMonthWindow = 10021;
void RegisterMonthTypes();

/*
 * Tests the calendar arithmetic (WeekdayOf, DaysInMonth, DayText) and then the calendar window on
 * a screen provided by AccessoryScreenTest. SetDate fixes today before a window opens. Open places
 * a MonthWindow on the desktop, and Key, Click and Mouse queue input that Pump processes. Grid
 * reads the view's eight 20-column rows from the screen. Stored and Loaded write a view or window
 * to a byte record and read it back.
 */
#include "accessories/month_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/accessories/accessory_test_support.h"

namespace {

// The century cases check the Gregorian rule: 1900 and 2100 have no 29 February, so 1 March falls
// on a Thursday and a Monday.
TEST(Calendar, WeekdayOfTheFirst) {
    struct Case {
        int16_t day, month, year;
        int weekday;  // 0 = Sunday
    };
    const Case cases[] = {{1, 1, 2000, 6},  {1, 2, 2024, 4},  {1, 2, 2025, 6}, {1, 2, 2015, 0},
                          {1, 10, 2016, 6}, {1, 1, 1900, 1},  {1, 3, 1900, 4}, {1, 3, 2100, 1},
                          {29, 2, 2024, 4}, {31, 12, 1999, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(WeekdayOf(c.day, c.month, c.year), c.weekday)
            << c.day << "." << c.month << "." << c.year;
    }
}

TEST(Calendar, MonthLengthsFollowTheGregorianLeapYears) {
    struct Case {
        uint16_t month, year, days;
    };
    // A month outside 1 to 12 gives 0 days rather than failing, as in the cases for 0 and 13.
    const Case cases[] = {{2, 2024, 29},  {2, 2025, 28}, {2, 2023, 28}, {2, 2000, 29},
                          {2, 1900, 28},  {2, 2100, 28}, {1, 2025, 31}, {4, 2025, 30},
                          {12, 2025, 31}, {0, 2025, 0},  {13, 2025, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Calendar, DayTextIsTwoColumnsWide) {
    // A one-digit day is padded with a space, so each day fills two columns under the two-letter
    // weekday names.
    EXPECT_EQ(DayText(7), " 7");
    EXPECT_EQ(DayText(23), "23");
}

class MonthViewTest : public AccessoryScreenTest {
  protected:
    // A calendar window on the desktop; its view's top-left cell is at screen (2, 3).
    MonthView* OpenCalendar() {
        auto* window = Open(std::make_unique<MonthWindow>());
        // dynamic_cast gives null when the focused view is not a MonthView; callers assert on the
        // result.
        return dynamic_cast<MonthView*>(window->Current);
    }
    // The view's eight rows as they stand on the screen.
    std::vector<std::string> Grid() {
        std::vector<std::string> rows;
        // Rows are the heading, the weekday names and up to six week rows; each day sits at column
        // 3 × weekday.
        for (int y = 0; y < 8; ++y) rows.push_back(Text(kLeft, kTop + y, 20));
        return rows;
    }
    void Show(MonthView* view, uint16_t year, uint16_t month) {
        view->ShownYear = year;
        view->ShownMonth = month;
        // Sets the month directly and redraws, so the screen changes without an event; today's
        // date stays as it was.
        view->DrawView();
    }

    static constexpr int kLeft = 2;
    static constexpr int kTop = 3;
};

TEST_F(MonthViewTest, OpensOnTodaysMonthWithTodayHighlighted) {
    SetDate(2024, 2, 15);
    MonthView* view = OpenCalendar();
    ASSERT_TRUE(view);
    // 1 February 2024 is a Thursday (weekday 4), so the 1 starts at column 12. With 29 days, the
    // last of the five week rows ends on Thursday the 29th, and row 7 stays blank.
    const std::vector<std::string> expected = {
        "February  2024 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "             1  2  3",
        " 4  5  6  7  8  9 10", "11 12 13 14 15 16 17", "18 19 20 21 22 23 24",
        "25 26 27 28 29      ", "                    ",
    };
    EXPECT_EQ(Grid(), expected);
    EXPECT_NE(Text(1, 2, 22).find("Calendar"), std::string::npos);
    // Only the two characters of today's number (Thursday, column 12 of row 4) take the
    // highlight; the cells around it keep the normal colour.
    const uint8_t normal = Attr(kLeft + 9, kTop + 4);
    // Column 9 is Wednesday the 14th. Column 14 is the gap after the 15th, and column 15 begins
    // Friday the 16th.
    const uint8_t today = Attr(kLeft + 12, kTop + 4);
    EXPECT_NE(today, normal);
    EXPECT_EQ(Attr(kLeft + 13, kTop + 4), today);
    EXPECT_EQ(Attr(kLeft + 14, kTop + 4), normal);
    EXPECT_EQ(Attr(kLeft + 15, kTop + 4), normal);
}

TEST_F(MonthViewTest, LayoutsOfMonths) {
    struct Case {
        uint16_t year, month;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {2025,
         2,  // common year, starts on a Saturday, five week rows
         {"February  2025 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "                   1",
          " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
          "23 24 25 26 27 28   ", "                    "}},
        {2015,
         2,  // starts on a Sunday: exactly four week rows
         {"February  2015 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", " 1  2  3  4  5  6  7",
          " 8  9 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28",
          "                    ", "                    "}},
        {2016,
         10,  // 31 days from a Saturday: all six week rows
         {"October   2016 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "                   1",
          " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
          "23 24 25 26 27 28 29", "30 31               "}},
        {1900,
         2,  // no leap day in a century year not divisible by 400
         {"February  1900 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "             1  2  3",
          " 4  5  6  7  8  9 10", "11 12 13 14 15 16 17", "18 19 20 21 22 23 24",
          "25 26 27 28         ", "                    "}},
        {987,
         5,  // a short year is right-aligned in four columns
         {"May        987 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "       1  2  3  4  5",
          " 6  7  8  9 10 11 12", "13 14 15 16 17 18 19", "20 21 22 23 24 25 26",
          "27 28 29 30 31      ", "                    "}},
    };
    MonthView* view = OpenCalendar();
    for (const Case& c : cases) {
        Show(view, c.year, c.month);
        EXPECT_EQ(Grid(), c.rows) << c.month << "/" << c.year;
    }
}

TEST_F(MonthViewTest, KeysPageThroughMonthsAndYears) {
    SetDate(2024, 12, 10);
    MonthView* view = OpenCalendar();
    struct Step {
        uint16_t key;
        uint16_t year, month;
    };
    // '+' and Down go forward, '-' and Up go back, and a step past December or January changes the
    // year. 'x' and End change nothing.
    const Step steps[] = {
        {'+', 2025, 1},   {kbDown, 2025, 2}, {'-', 2025, 1},    {kbUp, 2024, 12},
        {kbUp, 2024, 11}, {'x', 2024, 11},   {kbEnd, 2024, 11},
    };
    for (const Step& s : steps) {
        Key(s.key);
        Pump();
        EXPECT_EQ(view->ShownYear, s.year) << s.key;
        EXPECT_EQ(view->ShownMonth, s.month) << s.key;
    }
    // The month name fills ten columns, then the year follows.
    EXPECT_EQ(Text(kLeft, kTop, 14), "November  2024");
}

TEST_F(MonthViewTest, YearsWrapAtTheEndsOfSixteenBits) {
    MonthView* view = OpenCalendar();
    Show(view, 0, 1);
    // The year wraps modulo 2^16: stepping back from January of year 0 gives December 65535, and
    // stepping forward returns.
    view->PreviousMonth();
    EXPECT_EQ(view->ShownYear, 65535);
    EXPECT_EQ(view->ShownMonth, 12);
    view->NextMonth();
    EXPECT_EQ(view->ShownYear, 0);
    EXPECT_EQ(view->ShownMonth, 1);
}

TEST_F(MonthViewTest, TodayIsHighlightedOnlyInItsMonth) {
    SetDate(2024, 2, 15);
    MonthView* view = OpenCalendar();
    // Today's highlight attribute is read while February, today's month, is shown.
    const uint8_t today = Attr(kLeft + 12, kTop + 4);
    Key('+');
    Pump();
    // March 2024: the 15th is a Friday, also on row 4 (column 15).
    EXPECT_EQ(Text(kLeft + 15, kTop + 4, 2), "15");
    // In March the same cell holds the 15th, but it is not today, so it keeps the normal colour.
    EXPECT_NE(Attr(kLeft + 15, kTop + 4), today);
    Key('-');
    Pump();
    EXPECT_EQ(Attr(kLeft + 12, kTop + 4), today);
    EXPECT_EQ(view->ShownMonth, 2);
}

TEST_F(MonthViewTest, TrianglesPageByMouseAndRepeatWhileHeld) {
    SetDate(2024, 2, 15);
    MonthView* view = OpenCalendar();
    // The upward triangle (column 15 of the heading) goes forward, the downward one (18) back.
    Click(kLeft + 15, kTop);
    Pump();
    EXPECT_EQ(view->ShownMonth, 3);
    // Each click steps back one month: from 3 to 1.
    Click(kLeft + 18, kTop);
    Click(kLeft + 18, kTop);
    Pump();
    EXPECT_EQ(view->ShownMonth, 1);
    // Anywhere else nothing happens: the name, the year, a blank, a day.
    for (int x : {0, 11, 16, 19}) Click(kLeft + x, kTop);
    Click(kLeft + 3, kTop + 3);
    Pump();
    EXPECT_EQ(view->ShownMonth, 1);
    EXPECT_EQ(view->ShownYear, 2024);
    // Held down on the upward triangle: the press and every automatic repeat step once.
    Mouse(term::InputKind::MouseDown, kLeft + 15, kTop);
    Pump();
    terminal.AdvanceMs(term::kAutoRepeatFirstMs);
    Pump();
    terminal.AdvanceMs(term::kAutoRepeatNextMs);
    Pump();
    Mouse(term::InputKind::MouseUp, kLeft + 15, kTop, 0);
    Pump();
    EXPECT_EQ(view->ShownMonth, 4);
}

TEST_F(MonthViewTest, TrianglesOfAFiveDigitYearAreWhereTheyAreDrawn) {
    MonthView* view = OpenCalendar();
    // A five-digit year moves the triangles one column right, to 16 and 19, and the trailing blank
    // no longer fits in 20 columns.
    Show(view, 10000, 6);
    EXPECT_EQ(Text(kLeft, kTop, 20), "June      10000 ▲  ▼");
    Pump();
    Click(kLeft + 16, kTop);
    Pump();
    EXPECT_EQ(view->ShownMonth, 7);
    Click(kLeft + 19, kTop);
    Pump();
    EXPECT_EQ(view->ShownMonth, 6);
}

TEST_F(MonthViewTest, TwoCalendarsKeepTheirOwnMonths) {
    MonthView* first = OpenCalendar();
    MonthView* second = OpenCalendar();  // in front, focused
    // Both keys go to the focused, front window only.
    Key('+');
    Key('+');
    Pump();
    EXPECT_EQ(second->ShownMonth, 4);
    EXPECT_EQ(first->ShownMonth, 2);
}

TEST_F(MonthViewTest, WindowCanBeMovedAndClosedButNotResized) {
    auto* window = Open(std::make_unique<MonthWindow>());
    EXPECT_EQ(window->GetBounds(), TRect(1, 1, 23, 11));
    // The window can only be moved and closed. GrowMode 0 and no ofTileable keep it out of
    // resizing and of Tile and Cascade.
    EXPECT_EQ(window->Flags, wfMove | wfClose);
    EXPECT_EQ(window->GrowMode, 0);
    EXPECT_EQ(window->Palette, wpCyanWindow);
    EXPECT_EQ(window->Number, wnNoNumber);
    EXPECT_FALSE(window->Options & ofTileable);
    EXPECT_EQ(window->Current->GetBounds(), TRect(1, 1, 21, 9));
}

TEST_F(MonthViewTest, RecordKeepsTheShownMonthAndReadsTodayAnew) {
    SetDate(2024, 2, 15);
    MonthWindow window;
    auto* view = dynamic_cast<MonthView*>(window.Current);
    ASSERT_TRUE(view);
    view->ShownYear = 1999;
    view->ShownMonth = 12;
    const Bytes viewBytes = Stored(*view);
    ASSERT_EQ(viewBytes.size(), 2u + 22u + 4u);
    // The record ends with the year and then the month, each as a little-endian 16-bit value: 1999
    // is 0x07CF.
    EXPECT_EQ(Bytes(viewBytes.end() - 4, viewBytes.end()), (Bytes{0xCF, 0x07, 12, 0}));

    // Today changes between storing and loading: the loaded view takes today from the clock, not
    // from the record.
    SetDate(2025, 7, 4);
    auto back = Loaded<MonthWindow>(Stored(window));
    ASSERT_TRUE(back);
    auto* loaded = dynamic_cast<MonthView*>(back->Current);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ShownYear, 1999);
    EXPECT_EQ(loaded->ShownMonth, 12);
    EXPECT_EQ(loaded->TodayYear, 2025);
    EXPECT_EQ(loaded->TodayMonth, 7);
    EXPECT_EQ(loaded->TodayDay, 4);
    EXPECT_EQ(back->Title, "Calendar");
    EXPECT_EQ(back->Flags, window.Flags);
}

TEST_F(MonthViewTest, RecordWithAMonthThatDoesNotExistShowsToday) {
    SetDate(2024, 2, 15);
    MonthView view(TRect(0, 0, 20, 8));
    Bytes bytes = Stored(view);
    // The byte two from the end is the low byte of the month. Month 13 is refused, so the view
    // falls back to today's month and year.
    bytes[bytes.size() - 2] = 13;
    auto back = Loaded<MonthView>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ShownMonth, 2);
    EXPECT_EQ(back->ShownYear, 2024);
}

}  // namespace

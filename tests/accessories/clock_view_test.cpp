/*
 * Checks the two-digit time formatting and a clock view that shows the time in the top-right
 * corner of an 80×25 memory terminal. The fixture builds the terminal and then the application on
 * it, and places a CountingClock sized by ClockBounds. Its TimeSource returns the fixture's `now`,
 * so SetTime controls what each Tick reads. Tests call Tick and then Flush before reading the top
 * row, and `draws` counts how often Tick redrew.
 */
#include "accessories/clock_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"

namespace {

// Values below 10 gain a leading zero; wider values print in full, up to the 16-bit maximum 65535.
TEST(Clock, TwoDigits) {
    struct Case {
        uint16_t n;
        const char* text;
    };
    const Case cases[] = {{0, "00"},  {5, "05"},    {9, "09"},       {10, "10"},
                          {59, "59"}, {123, "123"}, {65535, "65535"}};
    for (const Case& c : cases) EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

class ClockTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so `terminal` exists before the application that
    // takes it.
    ClockTest() : terminal({80, 25}), app(std::make_unique<TApplication>(terminal)) {
        clock = app->Make<CountingClock>(ClockBounds(app->GetExtent()));
        // The lambda captures `this` and reads `now` on every Tick, so a later SetTime takes
        // effect at the next Tick.
        clock->TimeSource = [this] { return now; };
    }

    struct CountingClock : ClockView {
        using ClockView::ClockView;
        void Draw() override {
            ++draws;
            ClockView::Draw();
        }
        int draws = 0;
    };

    void SetTime(int h, int m, int s) {
        // Resetting to a zeroed tm clears the date fields, so the cases differ only in hour,
        // minute and second.
        now = std::tm{};
        now.tm_hour = h;
        now.tm_min = m;
        now.tm_sec = s;
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
    CountingClock* clock = nullptr;
    std::tm now{};
};

TEST_F(ClockTest, ShowsTheTimeInTheTopRightCorner) {
    struct Case {
        int h, m, s;
        const char* text;
    };
    const Case cases[] = {{9, 5, 3, "09:05:03"}, {0, 5, 0, "00:05:00"}, {23, 59, 59, "23:59:59"}};
    for (const Case& c : cases) {
        SetTime(c.h, c.m, c.s);
        clock->Tick();
        app->Flush();
        // The clock covers columns 71-79 of the top row; column 79 stays blank.
        EXPECT_EQ(terminal.RowText(0).substr(71), std::string(c.text) + " ");
    }
    // Nine columns, 71 to 79: eight characters of time plus the trailing blank.
    EXPECT_EQ(clock->GetBounds(), TRect(71, 0, 80, 1));
}

TEST_F(ClockTest, RedrawsOnlyWhenTheSecondMovesOn) {
    SetTime(12, 0, 58);
    clock->Tick();  // the first tick always draws
    int draws = clock->draws;
    EXPECT_GE(draws, 1);
    // The same second again: Tick must not redraw.
    clock->Tick();
    EXPECT_EQ(clock->draws, draws);
    SetTime(12, 0, 59);
    clock->Tick();
    EXPECT_EQ(clock->draws, draws + 1);
    SetTime(12, 1, 0);  // 59 -> 0: the unsigned difference is large
    clock->Tick();
    EXPECT_EQ(clock->draws, draws + 2);
    EXPECT_EQ(clock->TimeText, "12:01:00");
    clock->Tick();
    EXPECT_EQ(clock->draws, draws + 2);
}

}  // namespace

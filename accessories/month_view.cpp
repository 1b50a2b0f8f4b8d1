#include "accessories/month_view.h"

#include <algorithm>
#include <memory>

#include "accessories/local_time.h"
#include "framework/streams/streamable.h"

namespace {

const char* const kMonthNames[12] = {"January   ", "February  ", "March     ", "April     ",
                                     "May       ", "June      ", "July      ", "August    ",
                                     "September ", "October   ", "November  ", "December  "};
constexpr uint16_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char kWeekdayHeading[] = "Su Mo Tu We Th Fr Sa";
// A space, the upward triangle (30), two spaces, the downward triangle (31).
const char kNavigationTail[] = " \x1E  \x1F";
constexpr int kMonthNameWidth = 10;
constexpr int kYearWidth = 4;

// Every row is built in a buffer this wide.
constexpr int kLineWidth = 20;
constexpr int kWeekRows = 6;
// Colour indexes: the window's normal and highlighted text.
constexpr uint16_t kNormalColor = 6;
constexpr uint16_t kTodayColor = 7;

bool IsLeapYear(uint16_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace

int WeekdayOf(int16_t day, int16_t month, int16_t year) {
    // March counts as month 1 of the year, so February's leap day comes last.
    if (month < 3) {
        month = static_cast<int16_t>(month + 10);
        year = static_cast<int16_t>(year - 1);
    } else {
        month = static_cast<int16_t>(month - 2);
    }
    const int century = year / 100;
    const int yearOfCentury = year % 100;
    int w = (day + (26 * month - 2) / 10 + yearOfCentury + yearOfCentury / 4 + century / 4 -
             2 * century) %
            7;
    if (w < 0) w += 7;
    return w;
}

uint16_t DaysInMonth(uint16_t month, uint16_t year) {
    if (month < 1 || month > 12) return 0;
    return static_cast<uint16_t>(kMonthLengths[month - 1] + (month == 2 && IsLeapYear(year)));
}

std::string DayText(int n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
    return text;
}

MonthView::MonthView(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask |= evMouseAuto;
    ReadToday();
    ShownYear = TodayYear;
    ShownMonth = TodayMonth;
}

void MonthView::ReadToday() {
    const std::tm now = AccessoryLocalTime();
    TodayYear = static_cast<uint16_t>(now.tm_year + 1900);
    TodayMonth = static_cast<uint16_t>(now.tm_mon + 1);
    TodayDay = static_cast<uint16_t>(now.tm_mday);
}

std::string MonthView::Heading() const {
    std::string year = std::to_string(ShownYear);
    if (year.size() < kYearWidth) year.insert(0, kYearWidth - year.size(), ' ');
    return kMonthNames[ShownMonth - 1] + year + kNavigationTail;
}

int MonthView::NextMonthColumn() const {
    // Where the heading puts the upward triangle: after the name, the year and a space (column
    // 15 for a year of up to four digits).
    const int yearWidth =
        std::max<int>(kYearWidth, static_cast<int>(std::to_string(ShownYear).size()));
    return kMonthNameWidth + yearWidth + 1;
}

void MonthView::Draw() {
    const auto normal = static_cast<uint8_t>(GetColor(kNormalColor));
    const auto today = static_cast<uint8_t>(GetColor(kTodayColor));
    const int first =
        WeekdayOf(1, static_cast<int16_t>(ShownMonth), static_cast<int16_t>(ShownYear));
    MonthLength = DaysInMonth(ShownMonth, ShownYear);
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, kLineWidth);
    b.MoveStr(0, Heading(), normal);
    WriteLine(0, 0, kLineWidth, 1, b);
    b.MoveChar(0, ' ', normal, kLineWidth);
    b.MoveStr(0, kWeekdayHeading, normal);
    WriteLine(0, 1, kLineWidth, 1, b);
    const bool todaysMonth = ShownYear == TodayYear && ShownMonth == TodayMonth;
    int day = 1 - first;
    for (int row = 0; row < kWeekRows; ++row) {
        b.MoveChar(0, ' ', normal, kLineWidth);
        for (int weekday = 0; weekday < 7; ++weekday, ++day) {
            if (day < 1 || day > MonthLength) continue;
            const bool isToday = todaysMonth && day == TodayDay;
            b.MoveStr(3 * weekday, DayText(day), isToday ? today : normal);
        }
        WriteLine(0, 2 + row, kLineWidth, 1, b);
    }
}

void MonthView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(State & sfSelected)) return;
    // The event stays live for the window and the application after the view has seen it.
    if (event.What == evMouseDown || event.What == evMouseAuto) {
        const TPoint where = MakeLocal(event.Mouse.Where);
        if (where.y != 0) return;
        if (where.x == NextMonthColumn()) {
            NextMonth();
            DrawView();
        } else if (where.x == PreviousMonthColumn()) {
            PreviousMonth();
            DrawView();
        }
    } else if (event.What == evKeyDown) {
        const char c = static_cast<char>(event.KeyDown.CharCode());
        if (c == '+' || event.KeyDown.KeyCode == kbDown) {
            NextMonth();
        } else if (c == '-' || event.KeyDown.KeyCode == kbUp) {
            PreviousMonth();
        }
        DrawView();
    }
}

void MonthView::NextMonth() {
    if (++ShownMonth > 12) {
        ++ShownYear;  // 16 bits: wraps
        ShownMonth = 1;
    }
}

void MonthView::PreviousMonth() {
    if (--ShownMonth < 1) {
        --ShownYear;
        ShownMonth = 12;
    }
}

MonthWindow::MonthWindow() : TWindow(TRect(1, 1, 23, 11), "Calendar", wnNoNumber) {
    // Moved and closed, not resized or zoomed; it keeps its place when the desktop changes size.
    Flags &= static_cast<uint8_t>(~(wfGrow | wfZoom));
    GrowMode = 0;
    Palette = wpCyanWindow;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    Insert(std::make_unique<MonthView>(r));
}

// Stream records.

MonthView::MonthView(TStream& s) : TView(s) {
    ReadToday();
    ShownYear = s.ReadU16();
    ShownMonth = s.ReadU16();
    // A damaged record with a month that does not exist shows today's month instead.
    if (ShownMonth < 1 || ShownMonth > 12) {
        ShownYear = TodayYear;
        ShownMonth = TodayMonth;
    }
}

void MonthView::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(ShownYear);
    s.WriteU16(ShownMonth);
}

void RegisterMonthTypes() {
    RegisterType<MonthView>(idMonthView);
    RegisterType<MonthWindow>(idMonthWindow);
}

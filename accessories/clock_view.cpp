/*
 * Shows the time of day as hh:mm:ss. Tick reads TimeSource and compares the second with ShownTime;
 * only when the second has moved on far enough does it rebuild TimeText and redraw. Draw just
 * paints that text.
 */
#include "accessories/clock_view.h"

#include "accessories/local_time.h"

namespace {

// The longest text the clock keeps.
constexpr size_t kMaxTimeText = 10;

}  // namespace

std::string TwoDigits(uint16_t n) {
    std::string text = std::to_string(n);
    // 7 becomes "07"; a number with two or more digits stays as it is.
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

ClockView::ClockView(const TRect& bounds) : TView(bounds), TimeSource(AccessoryLocalTime) {}

void ClockView::Draw() {
    TDrawBuffer buf;
    uint8_t color = static_cast<uint8_t>(GetColor(2));
    buf.MoveChar(0, ' ', color, Size.x);
    buf.MoveStr(0, TimeText, color);
    WriteLine(0, 0, Size.x, 1, buf);
}

std::string ClockView::FormatTime(uint16_t hour, uint16_t minute, uint16_t second) {
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

void ClockView::Tick() {
    std::tm now = TimeSource();
    uint16_t hour = static_cast<uint16_t>(now.tm_hour);
    uint16_t minute = static_cast<uint16_t>(now.tm_min);
    uint16_t second = static_cast<uint16_t>(now.tm_sec);
    // Unsigned 16-bit difference: going from 59 to 0 gives a large value, so the clock redraws.
    if (static_cast<uint16_t>(second - ShownTime[2]) < RefreshSeconds) return;
    ShownTime[0] = hour;
    ShownTime[1] = minute;
    ShownTime[2] = second;
    TimeText = FormatTime(hour, minute, second).substr(0, kMaxTimeText);
    DrawView();
}

TRect ClockBounds(const TRect& applicationExtent) {
    TRect r = applicationExtent;
    // The clock takes nine columns at the right: eight for "hh:mm:ss" and one more that Draw fills
    // with a blank.
    r.a.x = r.b.x - 9;
    r.b.y = r.a.y + 1;
    return r;
}

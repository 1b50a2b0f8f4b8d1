// Pastes and the mouse wheel on their way through the views: a paste goes whole to the focused
// view, the wheel to the view under the pointer, and neither reaches code that waits for keys,
// presses or drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "tests/framework/views_test_support.h"

namespace {

using term::InputKind;

// Logs every event it is given: its class, and the text of a paste or the wheel's direction.
class EventLog : public TView {
  public:
    EventLog(TRect r, uint16_t mask, std::vector<std::string>& log) : TView(r), log_(log) {
        Options |= ofSelectable;
        EventMask = mask;
    }
    void HandleEvent(TEvent& event) override {
        switch (event.What) {
            case evPaste:
                log_.push_back("paste " + std::string(event.Paste.View()));
                break;
            case evMouseWheel:
                log_.push_back("wheel " + std::to_string(event.Mouse.Wheel));
                break;
            case evMouseDown:
                log_.push_back("down");
                // A press starts a drag that lasts until the release, as views do.
                while (MouseEvent(event, evMouseMove | evMouseAuto)) log_.push_back("drag");
                break;
            case evKeyDown:
                log_.push_back("key");
                break;
            default:
                return;
        }
        ClearEvent(event);
    }

  private:
    std::vector<std::string>& log_;
};

class PasteWheelTest : public ViewsTest {
  protected:
    void Paste(const std::string& text) { terminal.PushPaste(text); }
    void Wheel(int x, int y, uint16_t direction, uint8_t shift = 0) {
        terminal.PushWheel(x, y, direction, shift);
    }
};

TEST_F(PasteWheelTest, APasteGoesWholeToTheFocusedViewThatAsksForIt) {
    struct Case {
        uint16_t mask;
        std::vector<std::string> focused;
    };
    const Case cases[] = {
        {evKeyDown | evPaste, {"paste one\r\ntwo\nthree"}},
        {evKeyDown, {}},  // a view that does not ask gets neither the paste nor keys from it
    };
    for (const Case& c : cases) {
        std::vector<std::string> focusedLog, otherLog;
        auto* window = AddWindow(TRect(0, 0, 30, 8), "P", 1);
        window->Make<EventLog>(TRect(1, 1, 10, 3), evKeyDown | evPaste, otherLog);
        auto* focused = window->Make<EventLog>(TRect(1, 4, 10, 6), c.mask, focusedLog);
        focused->Select();
        Paste("one\r\ntwo\nthree");
        Pump();
        EXPECT_EQ(focusedLog, c.focused) << c.mask;
        EXPECT_TRUE(otherLog.empty());
        Desktop()->Delete(window);
    }
}

TEST_F(PasteWheelTest, TheWheelGoesToTheViewUnderThePointerAndNeverToPressOrDragCode) {
    std::vector<std::string> wheelLog, pressLog;
    auto* window = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    window->Make<EventLog>(TRect(1, 1, 10, 3), evMouseWheel, wheelLog);
    window->Make<EventLog>(TRect(12, 1, 20, 3), evMouse & ~evMouseWheel, pressLog);
    const TRect before = window->GetBounds();
    Wheel(3, 2, kWheelDown);
    Wheel(3, 3, kWheelLeft);
    Wheel(14, 2, kWheelUp);  // over the view that only knows presses
    Wheel(10, 1, kWheelUp);  // over the title bar, where a press would move the window
    // A drag with the wheel turned in the middle sees its move and nothing of the wheel.
    Mouse(InputKind::MouseDown, 14, 2);
    Wheel(14, 2, kWheelDown);
    Mouse(InputKind::MouseMove, 15, 2);
    Mouse(InputKind::MouseUp, 15, 2, 0);
    Pump();
    EXPECT_EQ(wheelLog, (std::vector<std::string>{"wheel 2", "wheel 3"}));
    EXPECT_EQ(pressLog, (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(window->GetBounds(), before);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(PasteWheelTest, TheWheelScrollsAScrollerThreeLinesOrSidewaysWithShift) {
    auto* window = AddWindow(TRect(0, 0, 30, 10), "S", 1);
    TScrollBar* vbar = window->StandardScrollBar(sbVertical);
    TScrollBar* hbar = window->StandardScrollBar(sbHorizontal);
    auto* scroller = window->Make<TScroller>(TRect(1, 1, 29, 9), hbar, vbar);
    scroller->SetLimit(40, 20);  // 12 lines and 12 columns to scroll
    struct Step {
        uint16_t direction;
        uint8_t shift;
        TPoint delta;
    };
    const Step steps[] = {
        {kWheelDown, 0, {0, 3}},  {kWheelDown, 0, {0, 6}},
        {kWheelUp, 0, {0, 3}},    {kWheelDown, term::kbLeftShift, {3, 3}},
        {kWheelRight, 0, {6, 3}}, {kWheelUp, term::kbRightShift, {3, 3}},
        {kWheelLeft, 0, {0, 3}},  {kWheelUp, 0, {0, 0}},
        {kWheelUp, 0, {0, 0}},  // stays at the top
    };
    for (const Step& s : steps) {
        Wheel(5, 4, s.direction, s.shift);
        Pump();
        EXPECT_EQ(scroller->Delta, s.delta) << s.direction << " " << int(s.shift);
    }
    for (int i = 0; i < 6; ++i) Wheel(5, 4, kWheelDown);
    Pump();
    EXPECT_EQ(scroller->Delta.y, 12);  // stops at the bottom
}

TEST_F(PasteWheelTest, TheWheelOverABarMovesThatBar) {
    auto* window = AddWindow(TRect(0, 0, 30, 10), "B", 1);
    auto* left = window->Make<TScrollBar>(TRect(5, 1, 6, 9));
    auto* right = window->Make<TScrollBar>(TRect(20, 1, 21, 9));
    auto* across = window->Make<TScrollBar>(TRect(8, 8, 18, 9));
    for (TScrollBar* bar : {left, right, across}) bar->SetParams(10, 0, 100, 5, 2);
    struct Step {
        int x, y;
        uint16_t direction;
        uint8_t shift;
        int left, right, across;
    };
    const Step steps[] = {
        // (The desktop, and so the window, starts on screen row 1.)
        {20, 4, kWheelDown, 0, 10, 16, 10},  // the bar under the pointer: 3 steps of 2
        {10, 9, kWheelUp, 0, 10, 16, 4},     // a horizontal bar takes the plain wheel too
        // Sideways is not a vertical bar's: the window gives it to its horizontal bar.
        {5, 4, kWheelDown, term::kbLeftShift, 10, 16, 10},
    };
    for (const Step& s : steps) {
        Wheel(s.x, s.y, s.direction, s.shift);
        Pump();
        EXPECT_EQ(left->Value, s.left) << s.x << "," << s.y;
        EXPECT_EQ(right->Value, s.right) << s.x << "," << s.y;
        EXPECT_EQ(across->Value, s.across) << s.x << "," << s.y;
    }
}

}  // namespace

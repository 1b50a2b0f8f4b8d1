#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "tests/framework/views_test_support.h"
#include "tests/support/terminal_user.h"

namespace {

using term::InputKind;

// Records the values the bar broadcasts.
class BarWatcher : public TView {
  public:
    explicit BarWatcher(std::vector<int>& values) : TView(TRect(0, 0, 0, 0)), values_(values) {
        EventMask = evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged) {
            values_.push_back(static_cast<TScrollBar*>(event.Message.InfoPtr)->Value);
        }
    }

  private:
    std::vector<int>& values_;
};

class ScrollBarTest : public ViewsTest {
  protected:
    void SetUp() override {
        window = AddWindow(TRect(0, 0, 30, 10), "S", 1);
        window->Make<BarWatcher>(values);
        vbar = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
        hbar = window->StandardScrollBar(sbHorizontal);
    }

    TWindow* window = nullptr;
    TScrollBar* vbar = nullptr;
    TScrollBar* hbar = nullptr;
    std::vector<int> values;
};

TEST_F(ScrollBarTest, SetParamsClampsAndBroadcastsOnlyChanges) {
    vbar->SetParams(50, 0, 20, 5, 1);
    EXPECT_EQ(vbar->Value, 20);
    vbar->SetParams(3, 10, 5, 5, 1);  // max below min becomes min
    EXPECT_EQ(vbar->Min, 10);
    EXPECT_EQ(vbar->Max, 10);
    EXPECT_EQ(vbar->Value, 10);
    vbar->SetValue(10);
    EXPECT_EQ(values, (std::vector<int>{20, 10}));
    EXPECT_EQ(vbar->GetBounds(), TRect(29, 1, 30, 9));
    EXPECT_EQ(hbar->GetBounds(), TRect(2, 9, 28, 10));
}

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndIndicator) {
    vbar->SetParams(0, 0, 100, 10, 1);
    hbar->SetParams(100, 0, 100, 10, 1);
    Pump();
    // Screen row 2 is the window's row 1: the top arrow; the indicator just below it.
    std::vector<std::string> column;
    for (int y = 2; y <= 9; ++y)
        column.push_back(std::string(1, static_cast<char>(terminal.Screen().At(29, y).ch)));
    EXPECT_EQ(column, (std::vector<std::string>{"\x1E", "\xFE", "\xB1", "\xB1", "\xB1", "\xB1",
                                                "\xB1", "\x1F"}));
    // Scroll bar colours: blue on cyan (window entries 4 and 5).
    EXPECT_EQ(terminal.Screen().At(29, 2).attr, 0x31);
    EXPECT_EQ(terminal.Screen().At(27, 10).ch, 0x10);
    EXPECT_EQ(terminal.Screen().At(26, 10).ch, 0xFE);
}

TEST_F(ScrollBarTest, MouseArrowsRepeatWhileHeldAndPagesJump) {
    vbar->SetParams(0, 0, 100, 10, 1);
    // Press the down arrow (screen row 9) and hold: the first repeat comes after 400 ms, then
    // one every 55 ms.
    Mouse(InputKind::MouseDown, 29, 9);
    int turn = 0;
    TerminalUser user(terminal, [&] {
        switch (++turn) {
            case 1:
                terminal.AdvanceMs(400);
                return true;
            case 2:
            case 3:
                terminal.AdvanceMs(55);
                return true;
            case 4:
                Mouse(InputKind::MouseUp, 29, 9, 0);
                return true;
            default:
                return false;
        }
    });
    Pump();
    EXPECT_EQ(vbar->Value, 4);  // the press, then three repeats
    values.clear();
    // A click on the page area below the indicator moves a page.
    Click(29, 7);
    Pump();
    EXPECT_EQ(vbar->Value, 14);
}

TEST_F(ScrollBarTest, KeyboardWhenHandlingKeys) {
    vbar->SetParams(5, 0, 40, 10, 1);
    hbar->SetParams(5, 0, 40, 10, 1);
    struct Step {
        uint16_t key;
        int vertical;
    };
    for (Step s : {Step{kbDown, 6}, Step{kbPgDn, 16}, Step{kbUp, 15}, Step{kbCtrlPgDn, 40},
                   Step{kbCtrlPgUp, 0}, Step{kbPgUp, 0}, Step{kbCtrlX, 1}}) {
        Key(s.key);
        Pump();
        EXPECT_EQ(vbar->Value, s.vertical) << s.key;
    }
    // The horizontal bar does not take keys without sbHandleKeyboard.
    Key(kbRight);
    Pump();
    EXPECT_EQ(hbar->Value, 5);
}

TEST_F(ScrollBarTest, ScrollerFollowsItsBarsAndKeepsThemInStep) {
    auto* scroller = window->Make<TScroller>(TRect(1, 1, 29, 9), hbar, vbar);
    scroller->SetLimit(100, 50);
    EXPECT_EQ(vbar->Max, 50 - 8);
    EXPECT_EQ(vbar->PgStep, 7);
    EXPECT_EQ(hbar->Max, 100 - 28);
    scroller->ScrollTo(3, 4);
    EXPECT_EQ(scroller->Delta, TPoint(3, 4));
    EXPECT_EQ(hbar->Value, 3);
    vbar->SetValue(20);
    EXPECT_EQ(scroller->Delta, TPoint(3, 20));
    // Bars show only while the scroller is selected in the active window.
    EXPECT_TRUE(vbar->GetState(sfVisible));
    AddWindow(TRect(5, 5, 25, 9), "Other", 2);
    EXPECT_FALSE(vbar->GetState(sfVisible));
}

}  // namespace

namespace {

TEST_F(ScrollBarTest, WheelOverAWindowScrollsItsVerticalBar) {
    vbar->SetParams(10, 0, 100, 10, 1);
    term::InputEvent wheel;
    wheel.kind = term::InputKind::MouseWheel;
    wheel.x = 10;
    wheel.y = 5;
    wheel.keyCode = 1;  // up
    terminal.PushEvent(wheel);
    Pump();
    EXPECT_EQ(vbar->Value, 7);
    wheel.keyCode = 2;  // down
    terminal.PushEvent(wheel);
    terminal.PushEvent(wheel);
    Pump();
    EXPECT_EQ(vbar->Value, 13);
    EXPECT_EQ(hbar->Value, 0);
}

}  // namespace

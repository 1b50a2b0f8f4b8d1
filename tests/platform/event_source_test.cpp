#include "framework/platform/event_source.h"

#include <gtest/gtest.h>

#include "framework/platform/memory_terminal.h"

namespace term {
namespace {

class EventSourceTest : public testing::Test {
  protected:
    // The user is there but types nothing unless a test pushes input: waits let time pass.
    EventSourceTest() {
        terminal.OnWait = [] { return true; };
    }
    void TearDown() override {
        DoubleDelay = 8;
        MouseReverse = false;
    }
    InputEvent Next(int64_t deadline = kNoDeadline) {
        InputEvent event;
        EXPECT_TRUE(source.Next(event, deadline));
        return event;
    }
    // A click (press and release) at a cell, `afterMs` after the previous input; answers the
    // press as the program sees it.
    InputEvent Click(int64_t afterMs, int x, int y, uint8_t button = mbLeftButton) {
        terminal.AdvanceMs(afterMs);
        terminal.PushMouse(InputKind::MouseDown, x, y, button);
        terminal.PushMouse(InputKind::MouseUp, x, y, 0);
        InputEvent press = Next();
        EXPECT_EQ(press.kind, InputKind::MouseDown);
        EXPECT_EQ(Next().kind, InputKind::MouseUp);
        return press;
    }

    MemoryTerminal terminal;
    EventSource source{terminal};
};

TEST_F(EventSourceTest, DoubleClickNeedsSameButtonSameCellWithinDoubleDelay) {
    struct Case {
        int64_t afterMs;
        int x;
        uint8_t button;
        bool doubleClick;
    };
    const Case cases[] = {
        {100, 5, mbLeftButton, true},
        {8 * 55, 5, mbLeftButton, true},       // exactly DoubleDelay ticks
        {8 * 55 + 1, 5, mbLeftButton, false},  // one millisecond late
        {100, 6, mbLeftButton, false},         // another cell
        {100, 5, mbRightButton, false},        // another button
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Click(1000, 5, 5).doubleClick);
        EXPECT_EQ(Click(c.afterMs, c.x, 5, c.button).doubleClick, c.doubleClick)
            << c.afterMs << " " << c.x;
    }
}

TEST_F(EventSourceTest, DoubleDelayIsInTicks) {
    DoubleDelay = 2;  // 110 ms
    Click(1000, 1, 1);
    EXPECT_TRUE(Click(110, 1, 1).doubleClick);
    Click(1000, 1, 1);
    EXPECT_FALSE(Click(120, 1, 1).doubleClick);
}

TEST_F(EventSourceTest, AutoRepeatWhileAButtonIsHeld) {
    terminal.PushMouse(InputKind::MouseDown, 3, 4, mbLeftButton);
    EXPECT_EQ(Next().kind, InputKind::MouseDown);
    const int64_t pressedAt = terminal.NowMs();
    // Nothing queued: the memory terminal's clock jumps to each wake-up.
    InputEvent event = Next(pressedAt + 10000);
    EXPECT_EQ(event.kind, InputKind::MouseAuto);
    EXPECT_EQ(terminal.NowMs() - pressedAt, 400);
    EXPECT_EQ(event.x, 3);
    EXPECT_EQ(event.y, 4);
    EXPECT_EQ(event.buttons, mbLeftButton);
    EXPECT_EQ(Next(pressedAt + 10000).kind, InputKind::MouseAuto);
    EXPECT_EQ(terminal.NowMs() - pressedAt, 455);
    // Moving keeps the button held; the repeat follows the mouse.
    terminal.PushMouse(InputKind::MouseMove, 7, 4, mbLeftButton);
    EXPECT_EQ(Next().kind, InputKind::MouseMove);
    event = Next(pressedAt + 10000);
    EXPECT_EQ(event.kind, InputKind::MouseAuto);
    EXPECT_EQ(event.x, 7);
    // After the release no more repeats: the deadline passes with no event.
    terminal.PushMouse(InputKind::MouseUp, 7, 4, 0);
    EXPECT_EQ(Next().kind, InputKind::MouseUp);
    InputEvent none;
    EXPECT_FALSE(source.Next(none, terminal.NowMs() + 1000));
}

TEST_F(EventSourceTest, MouseReverseSwapsButtonsFirst) {
    MouseReverse = true;
    terminal.PushMouse(InputKind::MouseDown, 0, 0, mbLeftButton);
    terminal.PushMouse(InputKind::MouseMove, 1, 0, mbLeftButton | mbMiddleButton);
    EXPECT_EQ(Next().buttons, mbRightButton);
    EXPECT_EQ(Next().buttons, mbRightButton | mbMiddleButton);
}

TEST_F(EventSourceTest, KeysPassThrough) {
    terminal.PushKey(0x1E61);
    InputEvent event = Next();
    EXPECT_EQ(event.kind, InputKind::Key);
    EXPECT_EQ(event.keyCode, 0x1E61);
    InputEvent none;
    EXPECT_FALSE(source.Next(none, terminal.NowMs() + 50));
}

}  // namespace
}  // namespace term

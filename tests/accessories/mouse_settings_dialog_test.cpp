/*
 * Tests the mouse options dialog, whose speed bar edits the global DoubleDelay while the dialog
 * runs. A cancel puts back the value saved when the dialog was built. Its reverse-buttons check
 * box is the dialog's data record, and a tester cell changes colour on double clicks. DialogTest's
 * Begin starts queuing input, and Run executes the dialog modally with an optional record and an
 * optional callback that looks at the screen while the dialog is open. Corner locates the centred
 * 34×12 dialog so that ClickAt and AttrAt can use dialog-relative cells.
 */
#include "accessories/mouse_settings_dialog.h"

#include <gtest/gtest.h>

#include "framework/platform/event_source.h"
#include "framework/views/scroll_bar.h"
#include "tests/accessories/accessory_test_support.h"
#include "tests/framework/dialog_test_support.h"

namespace {

class MouseDialogTest : public DialogTest {
  protected:
    // DoubleDelay is global, so each test starts at 8 and leaves it at 8 for the next test.
    MouseDialogTest() { DoubleDelay = 8; }
    ~MouseDialogTest() override { DoubleDelay = 8; }

    // Where the dialog's top-left corner lands: centred on the desktop.
    TPoint Corner() const {
        const TDesktop* desktop = TProgram::Desktop;
        // Integer division rounds down: a desktop 80 columns wide puts the left edge 23 columns
        // in.
        return TPoint(desktop->Origin.x + (desktop->Size.x - 34) / 2,
                      desktop->Origin.y + (desktop->Size.y - 12) / 2);
    }
    void ClickAt(int x, int y) { Click(Corner().x + x, Corner().y + y); }
    uint8_t AttrAt(int x, int y) {
        app->Flush();
        return terminal.Screen().At(Corner().x + x, Corner().y + y).attr;
    }
};

TEST_F(MouseDialogTest, OpensWithTheSpeedBarFocusedAtTheCurrentInterval) {
    struct Case {
        uint16_t delay;
        int16_t value;
    };
    // The bar's range is 1-20; an interval outside it shows at the nearer end.
    const Case cases[] = {{8, 8}, {1, 1}, {20, 20}, {50, 20}, {0, 1}};
    for (const Case& c : cases) {
        DoubleDelay = c.delay;
        MouseSettingsDialog dialog;
        EXPECT_EQ(dialog.SpeedBar->Value, c.value) << c.delay;
        // SavedDelay keeps the raw interval (50 or 0), not the clamped bar value, so a cancel
        // restores it exactly.
        EXPECT_EQ(dialog.SavedDelay, c.delay);
        EXPECT_EQ(dialog.Current, dialog.SpeedBar);
        EXPECT_EQ(dialog.SpeedBar->GetBounds(), TRect(3, 4, 30, 5));
        EXPECT_EQ(DoubleDelay, c.delay);  // building the dialog changes nothing
    }
}

TEST_F(MouseDialogTest, ShowsItsControls) {
    std::vector<std::string> seen;
    Begin();
    Run(std::make_unique<MouseSettingsDialog>(), {}, [&] { seen = Screen(); });
    const int x = Corner().x;
    const int y = Corner().y;
    auto at = [&](int row, int column, int count) {
        return Columns(seen[static_cast<size_t>(y + row)], x + column, count);
    };
    EXPECT_NE(seen[static_cast<size_t>(y)].find("Mouse options"), std::string::npos);
    EXPECT_EQ(at(2, 3, 18), "Mouse double click");
    EXPECT_EQ(at(3, 3, 27), "Fast       Medium      Slow");
    EXPECT_EQ(at(6, 4, 25), "[ ] Reverse mouse buttons");
}

TEST_F(MouseDialogTest, TheSpeedTakesEffectAtOnce) {
    uint16_t seen = 0;
    Begin();
    Key(kbRight);
    Key(kbRight);
    // Two Right presses take the delay from 8 to 10, and the callback sees the new value while the
    // dialog is still open.
    Run(std::make_unique<MouseSettingsDialog>(), {}, [&] { seen = DoubleDelay; });
    EXPECT_EQ(seen, 10);
}

TEST_F(MouseDialogTest, OkKeepsTheNewSpeed) {
    Begin();
    Key(kbLeft);
    Key(kbEnter);
    EXPECT_EQ(Run(std::make_unique<MouseSettingsDialog>(), {}), cmOK);
    // Left takes 8 to 7, and OK keeps it.
    EXPECT_EQ(DoubleDelay, 7);
}

TEST_F(MouseDialogTest, EveryWayOfCancellingRestoresTheOldSpeed) {
    struct Case {
        const char* way;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"Esc", [&] { Key(kbEsc); }},
        {"Cancel button", [&] { ClickAt(25, 9); }},
        {"close icon", [&] { ClickAt(3, 0); }},
    };
    for (const Case& c : cases) {
        DoubleDelay = 8;
        Begin();
        // End moves the bar to 20 first, so the restore to 8 can be seen.
        Key(kbEnd);
        c.cancel();
        EXPECT_EQ(Run(std::make_unique<MouseSettingsDialog>(), {}), cmCancel) << c.way;
        EXPECT_EQ(DoubleDelay, 8) << c.way;
    }
}

TEST_F(MouseDialogTest, TheCheckBoxIsTheDataRecord) {
    struct Case {
        uint16_t before;
        std::function<void()> keys;
        uint16_t after;
    };
    const Case cases[] = {
        {0,
         [&] {
             // 'r' and Alt-R both toggle the check box; Enter confirms.
             Key('r');
             Key(kbEnter);
         },
         1},
        {1,
         [&] {
             Key(GetAltCode('R'));
             Key(kbEnter);
         },
         0},
        {0,
         [&] {
             Key('r');
             Key(kbEsc);
         },
         0},  // cancelled: the record is left alone
        {1, [&] { Key(kbEnter); }, 1},
    };
    for (const Case& c : cases) {
        uint16_t record = c.before;
        Begin();
        c.keys();
        // The record is passed in and written back only on OK; Esc leaves it as it was.
        Run(std::make_unique<MouseSettingsDialog>(), record);
        EXPECT_EQ(record, c.after) << c.before;
    }
}

TEST_F(MouseDialogTest, TheTesterChangesColourOnEveryDoubleClick) {
    struct Case {
        int clicks;
        bool lit;
    };
    // Presses at the same cell at the same moment: each one after the first is a double click.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        // Long after the presses of the case before.
        terminal.AdvanceMs(60000);
        uint8_t tester = 0;
        uint8_t label = 0;
        Begin();
        for (int i = 0; i < c.clicks; ++i) ClickAt(10, 3);
        Run(std::make_unique<MouseSettingsDialog>(), {}, [&] {
            tester = AttrAt(10, 3);
            label = AttrAt(4, 2);  // the label is lit: the speed bar has the focus
        });
        if (c.lit) {
            // A lit tester takes the focused label's colour. A third click toggles it off again.
            EXPECT_EQ(tester, label) << c.clicks;
        } else {
            EXPECT_NE(tester, label) << c.clicks;
        }
    }
}

}  // namespace

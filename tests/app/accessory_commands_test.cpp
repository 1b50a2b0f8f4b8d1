#include "app/accessory_commands.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "accessories/calc_panel.h"
#include "accessories/calc_readout.h"
#include "accessories/char_table.h"
#include "accessories/month_view.h"
#include "accessories/mouse_settings_dialog.h"
#include "app/app_commands.h"
#include "app/help_contexts.h"
#include "app/shell_commands.h"
#include "framework/platform/event_source.h"
#include "framework/streams/streamable.h"
#include "framework/views/desktop.h"
#include "framework/views/scroll_bar.h"
#include "tests/app/app_test_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AccessoryCommandsTest : public TempDirAppTest {
  protected:
    void TearDown() override {
        DoubleDelay = 8;
        MouseReverse = false;
        TempDirAppTest::TearDown();
    }
    // Starts without an editor window (and without a desktop file: the directory is empty).
    void StartEmpty() { Start(); }

    // Issues a command and handles it; while it runs a modal dialog, `steps` are taken one per
    // stall of the input (each may look and type more); the dialog is cancelled after the last.
    void Command(uint16_t command, std::vector<std::function<void()>> steps = {}) {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        app->PutEvent(event);
        size_t next = 0;
        Run([&] {
            if (next == steps.size()) return false;
            steps[next++]();
            return true;
        });
    }
    template <typename T>
    int Count() {
        int count = 0;
        for (TView* v = TProgram::Desktop->First(); v; v = v->Next)
            count += dynamic_cast<T*>(v) ? 1 : 0;
        return count;
    }
    void ClickAt(TPoint p, uint8_t buttons = term::mbLeftButton) {
        terminal->PushMouse(term::InputKind::MouseDown, p.x, p.y, buttons);
        terminal->PushMouse(term::InputKind::MouseUp, p.x, p.y, 0);
    }
    // A step that types the keys.
    std::function<void()> Type(std::vector<uint16_t> keys) {
        return [this, keys] {
            for (uint16_t key : keys) terminal->PushKey(key);
        };
    }
    // The focused view of the front window, when it is a T.
    template <typename T>
    static T* Focused() {
        auto* window = dynamic_cast<TGroup*>(TProgram::Desktop->Current);
        return window ? dynamic_cast<T*>(window->Current) : nullptr;
    }
    static MouseSettingsDialog* RunningMouseDialog() {
        return dynamic_cast<MouseSettingsDialog*>(TView::TheTopView);
    }
    static DoubleClickTester* Tester() {
        DoubleClickTester* tester = nullptr;
        RunningMouseDialog()->ForEach([&](TView* v) {
            if (auto* t = dynamic_cast<DoubleClickTester*>(v)) tester = t;
        });
        return tester;
    }
};

TEST_F(AccessoryCommandsTest, EachCommandOpensANewWindowWithItsHelpContext) {
    struct Case {
        uint16_t command;
        const char* title;
        const char* hint;
        uint16_t helpCtx;
        std::function<bool(TView*)> isIt;
    };
    const Case cases[] = {
        {cmAsciiTable, "ASCII Chart", "ASCII character table", hcAsciiTable,
         [](TView* v) { return dynamic_cast<CharTableWindow*>(v) != nullptr; }},
        {cmCalculator, "Calculator", "Calculator", hcCalculator,
         [](TView* v) { return dynamic_cast<CalcPanel*>(v) != nullptr; }},
        {cmCalendar, "Calendar", "Calendar", hcCalendar,
         [](TView* v) { return dynamic_cast<MonthWindow*>(v) != nullptr; }},
    };
    StartEmpty();
    for (const Case& c : cases) {
        for (int time = 1; time <= 2; ++time) {
            Command(c.command);
            TView* front = TProgram::Desktop->Current;
            ASSERT_TRUE(front && c.isIt(front)) << c.title;
            EXPECT_EQ(front->HelpCtx, c.helpCtx);
            EXPECT_EQ(app->GetHelpCtx(), c.helpCtx);
            int open = 0;
            for (TView* v = TProgram::Desktop->First(); v; v = v->Next) open += c.isIt(v) ? 1 : 0;
            EXPECT_EQ(open, time) << c.title;
        }
        std::vector<std::string> screen = Screen();
        const TView* front = TProgram::Desktop->Current;
        EXPECT_THAT(screen[static_cast<size_t>(TProgram::Desktop->Origin.y + front->Origin.y)],
                    HasSubstr(c.title));
        // Only the F1 item, then the hint.
        EXPECT_THAT(screen[24], HasSubstr(std::string("F1 Help") + " \xE2\x94\x82 " + c.hint))
            << c.title;
        EXPECT_THAT(screen[24], Not(HasSubstr("F10 Menu")));
    }
}

TEST_F(AccessoryCommandsTest, TheStreamTypesAreRegistered) {
    StartEmpty();
    for (uint16_t id : {idCharGridView, idCharInfoLine, idCharTableWindow, idCalcReadout,
                        idCalcPanel, idMonthView, idMonthWindow}) {
        EXPECT_TRUE(IsRegisteredId(id)) << id;
    }
}

TEST_F(AccessoryCommandsTest, AccessoryWindowsAreNotArranged) {
    StartEmpty();
    Command(cmAsciiTable);
    Command(cmCalculator);
    Command(cmCalendar);
    // Nothing tileable on the desktop: the arranging commands stay disabled.
    for (uint16_t command : {cmTile, cmCascade, cmCloseAll}) {
        EXPECT_FALSE(TView::CommandEnabled(command)) << command;
    }
    // With editor windows to arrange, Tile and Cascade leave the accessories where they are.
    Command(cmNewFile);
    Command(cmNewFile);
    EXPECT_TRUE(TView::CommandEnabled(cmTile));
    std::vector<TRect> before;
    for (TView* v = TProgram::Desktop->First(); v; v = v->Next) before.push_back(v->GetBounds());
    Command(cmTile);
    Command(cmCascade);
    size_t i = 0;
    for (TView* v = TProgram::Desktop->First(); v; v = v->Next, ++i) {
        if (!(v->Options & ofTileable)) {
            EXPECT_EQ(v->GetBounds(), before[i]);
        }
    }
    EXPECT_EQ(Count<MonthWindow>() + Count<CalcPanel>() + Count<CharTableWindow>(), 3);
}

TEST_F(AccessoryCommandsTest, KeysStayWithTheAccessoryAndAltF3ClosesIt) {
    StartEmpty();
    Command(cmAsciiTable);
    auto* grid = Focused<CharGridView>();
    ASSERT_TRUE(grid);
    // F10 is not a status-line key here (it would open the menu) and Esc does not close the
    // window: both reach the grid and select a code.
    Keys({'A', kbF10});
    EXPECT_EQ(grid->Code(), 0);
    Keys({kbEsc});
    EXPECT_EQ(grid->Code(), 27);
    EXPECT_EQ(Count<CharTableWindow>(), 1);
    Keys({kbAltF3});
    EXPECT_EQ(Count<CharTableWindow>(), 0);

    Command(cmCalculator);
    auto* readout = Focused<CalcReadout>();
    ASSERT_TRUE(readout);
    Keys({'4', '2', kbEsc});
    EXPECT_EQ(readout->DisplayText, "4");
    Keys({kbAltF3});
    EXPECT_EQ(Count<CalcPanel>(), 0);
}

TEST_F(AccessoryCommandsTest, TwoCalendarsPageIndependently) {
    StartEmpty();
    std::tm date{};
    date.tm_year = 2024 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 24;
    terminal->SetWallEpoch(timegm(&date));
    Command(cmCalendar);
    auto* first = Focused<MonthView>();
    Command(cmCalendar);
    auto* second = Focused<MonthView>();
    ASSERT_TRUE(first && second);
    Keys({'+'});
    EXPECT_EQ(second->ShownYear, 2025);
    EXPECT_EQ(second->ShownMonth, 1);
    EXPECT_EQ(first->ShownMonth, 12);
    EXPECT_EQ(first->ShownYear, 2024);
}

TEST_F(AccessoryCommandsTest, MouseSpeedReachesTheDoubleClickTimeAtOnce) {
    StartEmpty();
    constexpr int64_t kTwoTicks = 2 * term::kTickMs;
    TPoint tester;
    uint16_t shownDelay = 0;
    bool litAfterSlowClicksAtFastest = true;
    bool litAfterSlowClicksAtSlowest = false;
    // One step per pause of the input: the clock moves only between steps.
    const std::vector<std::function<void()>> steps = {
        [&] {
            shownDelay = DoubleDelay;
            EXPECT_EQ(app->GetHelpCtx(), hcMouseDialog);
            DoubleClickTester* t = Tester();
            tester = t->MakeGlobal(TPoint(5, 0));
            terminal->PushKey(kbHome);  // the fastest: one tick
            ClickAt(tester);
        },
        [&] {
            EXPECT_EQ(DoubleDelay, 1);
            terminal->AdvanceMs(kTwoTicks);
            ClickAt(tester);
        },
        [&] {
            litAfterSlowClicksAtFastest = Tester()->Lit;
            terminal->PushKey(kbEnd);   // the slowest: twenty ticks
            terminal->AdvanceMs(2000);  // longer than twenty ticks
            ClickAt(tester);
        },
        [&] {
            EXPECT_EQ(DoubleDelay, 20);
            terminal->AdvanceMs(kTwoTicks);
            ClickAt(tester);
        },
        [&] {
            litAfterSlowClicksAtSlowest = Tester()->Lit;
            terminal->PushKey(kbEsc);
        },
    };
    Command(cmMouseSettings, steps);
    EXPECT_EQ(shownDelay, 8);
    EXPECT_FALSE(litAfterSlowClicksAtFastest);
    EXPECT_TRUE(litAfterSlowClicksAtSlowest);
    EXPECT_EQ(RunningMouseDialog(), nullptr);
    EXPECT_EQ(DoubleDelay, 8);  // cancelled: the old speed is back
}

TEST_F(AccessoryCommandsTest, OkKeepsTheSpeedAndSwapsTheButtonsWhenChecked) {
    struct Case {
        std::vector<uint16_t> keys;
        uint16_t delay;
        bool reversed;
    };
    const Case cases[] = {
        {{kbRight, 'r', kbEnter}, 9, true},
        {{kbRight, 'r', kbEsc}, 8, false},
        {{kbLeft, kbEnter}, 7, false},
    };
    StartEmpty();
    for (const Case& c : cases) {
        DoubleDelay = 8;
        MouseReverse = false;
        Command(cmMouseSettings, {Type(c.keys)});
        EXPECT_EQ(DoubleDelay, c.delay);
        EXPECT_EQ(MouseReverse, c.reversed);
    }
    // Swapped, the right button of the mouse now acts as the left one: it pages a calendar.
    MouseReverse = true;
    Command(cmCalendar);
    auto* view = Focused<MonthView>();
    ASSERT_TRUE(view);
    const uint16_t month = view->ShownMonth;
    ClickAt(view->MakeGlobal(TPoint(view->NextMonthColumn(), 0)), term::mbRightButton);
    Run(nullptr);
    EXPECT_EQ(view->ShownMonth, month % 12 + 1);
    ClickAt(view->MakeGlobal(TPoint(view->NextMonthColumn(), 0)), term::mbLeftButton);
    Run(nullptr);
    EXPECT_EQ(view->ShownMonth, month % 12 + 1);  // the left button is now the ignored right one
}

}  // namespace

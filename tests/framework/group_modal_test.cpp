/*
 * Tests nested modal loops run through ExecView. A Trigger view with ofPreProcess starts an outer
 * ModalWindow on F5. That window logs keys, ends itself with cmOK on "x", and on "n" runs a nested
 * ModalWindow on its owner and logs the command it returned. The tests check that loops end
 * innermost first, and that end of input or a quit signal cancels every loop before ending the
 * application. They also check that a view handed back by ExecView can run again with clean state,
 * and that cmQuit is refused while a window's Valid says no.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/views_test_support.h"
#include "tests/support/terminal_user.h"

namespace {

// A modal window: "x" ends it with cmOK, "n" runs a nested one and logs its result.
class ModalWindow : public TWindow {
  public:
    // The log is held by reference, so it must outlive the window.
    ModalWindow(std::string name, std::vector<std::string>& log)
        : TWindow(TRect(2, 1, 20, 6), name, wnNoNumber), name_(std::move(name)), log_(log) {}
    void HandleEvent(TEvent& event) override {
        // The base handler runs first, so any event it clears fails the key check below and is not
        // logged.
        TWindow::HandleEvent(event);
        if (event.What != evKeyDown) return;
        switch (event.KeyDown.CharCode()) {
            case 'x':
                EndModal(cmOK);
                break;
            case 'n': {
                // ExecView blocks in a nested loop until the inner window ends. Its Command is
                // logged; the expected logs show 10 for an inner window ended by "x" with cmOK and
                // 11 for one cancelled.
                uint16_t result =
                    static_cast<TGroup*>(Owner)
                        ->ExecView(std::make_unique<ModalWindow>(name_ + ".inner", log_))
                        .Command;
                log_.push_back(name_ + ".inner ended " + std::to_string(result));
                break;
            }
            default:
                log_.push_back(name_ + " got " +
                               std::string(1, static_cast<char>(event.KeyDown.CharCode())));
                break;
        }
        // Every key that reaches this point is consumed, so it does not travel on to other views.
        ClearEvent(event);
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Starts the outer modal window on F5.
class Trigger : public TView {
  public:
    Trigger(std::vector<std::string>& log, uint16_t& result)
        : TView(TRect(0, 0, 1, 1)), log_(log), result_(result) {
        // Preprocessing lets this view see F5 before the focused view, wherever the focus is.
        Options |= ofPreProcess;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF5) {
            ClearEvent(event);
            result_ =
                TProgram::Desktop->ExecView(std::make_unique<ModalWindow>("outer", log_)).Command;
        }
    }

  private:
    std::vector<std::string>& log_;
    uint16_t& result_;
};

class GroupModal : public ViewsTest {};

// Casting through uint8_t keeps characters above 127 from sign-extending into the high byte of the
// key code.
uint16_t Char(char c) {
    return static_cast<uint16_t>(static_cast<uint8_t>(c));
}

TEST_F(GroupModal, NestedLoopsEndInnermostFirst) {
    std::vector<std::string> log;
    uint16_t result = 0;
    Desktop()->Make<Trigger>(log, result);
    auto* w = AddWindow(TRect(0, 0, 30, 8), "Main", 1);
    // The command is disabled before the loops run so the test can confirm the command set is
    // unchanged after they end.
    TView::DisableCommand(cmSaveAll);

    // Trace: F5 opens the outer window, "a" is logged by it, "n" opens the inner one, "b" goes to
    // the inner one, "x" ends it with cmOK, "c" goes back to the outer one, and the last "x" ends
    // the outer one.
    for (uint16_t k : {kbF5, Char('a'), Char('n'), Char('b'), Char('x'), Char('c'), Char('x')})
        Key(k);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"outer got a", "outer.inner got b",
                                             "outer.inner ended 10", "outer got c"}));
    EXPECT_EQ(result, cmOK);
    // The focus and the application's loop are back where they were.
    EXPECT_EQ(Desktop()->Current, w);
    EXPECT_EQ(app->EndState, 0);
    EXPECT_FALSE(TView::CommandEnabled(cmSaveAll));
    EXPECT_EQ(Desktop()->Count(), 3);  // background, trigger, window: the modal ones are gone
}

TEST_F(GroupModal, TheEndOfInputEndsEveryLoopWithCancelAndThenTheRun) {
    std::vector<std::string> log;
    uint16_t result = 0;
    Desktop()->Make<Trigger>(log, result);
    int waits = 0;
    // The first time the program waits, look at the open windows and type; then the terminal
    // reaches the end of its input, as when it is closed.
    terminal.OnWait = [&] {
        // Returning false on later waits ends the input. That single end of input must cancel the
        // inner loop (11), then the outer one, then the run with cmQuit.
        if (++waits > 1) return false;
        EXPECT_NE(terminal.RowText(2).find("outer"), std::string::npos);
        Key(Char('q'));
        return true;
    };
    Key(kbF5);
    Key(Char('n'));
    Pump();
    // Cleared before the locals it captures go out of scope.
    terminal.OnWait = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"outer.inner got q", "outer.inner ended 11"}));
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(app->EndState, cmQuit);
    EXPECT_EQ(terminal.EndOfInputCount(), 1);
}

TEST_F(GroupModal, AViewRunTwiceStartsClean) {
    std::vector<std::string> log;
    auto dialog = std::make_unique<ModalWindow>("d", log);
    ModalWindow* view = dialog.get();
    for (int run = 0; run < 2; ++run) {
        // The key is queued before ExecView, so the loop that ExecView starts finds it and ends at
        // once.
        Key(Char('x'));
        // ExecView hands the window back with no owner and with its selected, focused and modal
        // states cleared, so the second run starts like the first.
        auto ended = Desktop()->ExecView(std::move(dialog));
        EXPECT_EQ(ended.Command, cmOK);
        ASSERT_EQ(ended.View.get(), view);  // handed back
        dialog = std::move(ended.View);
        EXPECT_EQ(dialog->Owner, nullptr);
        EXPECT_FALSE(dialog->GetState(sfSelected));
        EXPECT_FALSE(dialog->GetState(sfFocused));
        EXPECT_FALSE(dialog->GetState(sfModal));
        EXPECT_EQ(Desktop()->Current, nullptr);
    }
}

TEST_F(GroupModal, QuitGoesThroughValid) {
    struct Stubborn : TWindow {
        using TWindow::TWindow;
        bool agree = false;
        // Only cmQuit is refused, and only until agree is set.
        bool Valid(uint16_t command) override { return command != cmQuit || agree; }
    };
    auto* w = Desktop()->Make<Stubborn>(TRect(0, 0, 20, 6), "S", 1);
    Key(kbAltX);
    TEvent quit;
    quit.What = evCommand;
    quit.Message.Command = cmQuit;
    app->PutEvent(quit);
    Pump();
    // EndState stays 0 because the window refused the quit. Once agree is set, the same event ends
    // the application.
    EXPECT_EQ(app->EndState, 0);
    w->agree = true;
    app->PutEvent(quit);
    Pump();
    EXPECT_EQ(app->EndState, cmQuit);
}

}  // namespace

namespace {

TEST_F(GroupModal, AQuitSignalEndsTheModalViewsAndThenTheApplication) {
    std::vector<std::string> log;
    uint16_t result = 0;
    Desktop()->Make<Trigger>(log, result);
    term::InputEvent quit;
    quit.kind = term::InputKind::Quit;
    // F5 opens the outer modal window, "n" a nested one inside it; then the signal comes.
    Key(kbF5);
    Key(Char('n'));
    // The signal arrives with both windows open. It ends the inner one (logged as 11), then the
    // outer one with cmCancel, then the application with cmQuit.
    terminal.PushEvent(quit);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"outer.inner ended 11"}));
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(app->EndState, cmQuit);
}

}  // namespace

/*
 * Tests the application's event loop against a memory terminal. It checks when Idle runs and how
 * the loop waits between turns, suspending the terminal for a command shell, and choosing the
 * command interpreter from the environment. It also covers where the hardware cursor goes, full
 * repaints, keyboard move and resize, cached window images, locked drawing, and uncovering hidden
 * windows. IdleCounter and ShellApp each override one hook and record what they saw, EnvVar sets
 * an environment variable only for its own scope, and the view tests use the ViewsTest fixture's
 * application, desktop and Pump.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/system/process.h"
#include "tests/framework/views_test_support.h"

namespace {

// Quits after a number of idle turns and notes the clock at each.
class IdleCounter : public TApplication {
  public:
    IdleCounter(term::MemoryTerminal& terminal, int turns)
        : TApplication(terminal), terminal_(terminal), turns_(turns) {}
    // Calls the base first so the application's own idle work still runs, then records the
    // terminal clock; on the turns-th call it queues cmQuit, which ends Run.
    void Idle() override {
        TApplication::Idle();
        times.push_back(terminal_.NowMs());
        if (static_cast<int>(times.size()) == turns_) {
            TEvent quit;
            quit.What = evCommand;
            quit.Message.Command = cmQuit;
            PutEvent(quit);
        }
    }
    std::vector<int64_t> times;

  private:
    term::MemoryTerminal& terminal_;
    int turns_;
};

TEST(EventLoop, IdleOncePerWakeAndWakesOnWholeSeconds) {
    term::MemoryTerminal terminal(term::ScreenSize{40, 12});
    terminal.SetNowMs(500);
    IdleCounter app(terminal, 4);
    terminal.PushKey(kbF2);
    terminal.OnWait = [] { return true; };  // the user is there but types nothing: time passes
    app.Run();
    // The key and the first idle turn share the first wake-up; then one turn per second.
    EXPECT_EQ(app.times, (std::vector<int64_t>{500, 1000, 2000, 3000}));
    // Nothing changed after the first frame.
    EXPECT_EQ(terminal.PresentCount(), 1);
}

class ShellApp : public TApplication {
  public:
    explicit ShellApp(term::MemoryTerminal& terminal)
        : TApplication(terminal), terminal_(terminal) {}
    // Records whether the terminal was suspended at the moment the shell message is written.
    void WriteShellMsg() override { suspendedDuringMessage = terminal_.Suspended(); }
    std::optional<bool> suspendedDuringMessage;

  private:
    term::MemoryTerminal& terminal_;
};

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    // A null value unsets the variable; the old value, or its absence, is kept so the destructor
    // can restore it.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the old value, or unsets the variable if it had none before.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(EventLoop, DosShellSuspendsRunsTheInterpreterAndRepaints) {
    // /bin/true as the interpreter makes the shell return at once, without input.
    EnvVar comspec("COMSPEC", "/bin/true");
    term::MemoryTerminal terminal(term::ScreenSize{40, 12});
    ShellApp app(terminal);
    // The first pump draws the screen, so the count taken after it is the baseline.
    app.PumpEvents();
    const int presents = terminal.PresentCount();
    Message(&app, evCommand, cmDosShell, nullptr);
    app.PumpEvents();
    ASSERT_TRUE(app.suspendedDuringMessage.has_value());
    EXPECT_TRUE(*app.suspendedDuringMessage);
    EXPECT_FALSE(terminal.Suspended());
    EXPECT_EQ(terminal.PresentCount(), presents + 1);
    // After the shell, one present repaints all 40 by 12 cells, whatever the shell did to the
    // screen.
    EXPECT_EQ(terminal.LastChangedCells(), 40 * 12);  // everything repainted after the shell
}

TEST(EventLoop, CommandInterpreterComesFromComspecThenShell) {
    {
        EnvVar comspec("COMSPEC", "/usr/bin/zsh");
        EnvVar shell("SHELL", "/bin/bash");
        // A non-empty COMSPEC wins; an empty one counts as unset, so SHELL is used; with neither
        // set, /bin/sh.
        EXPECT_STREQ(CommandInterpreter(), "/usr/bin/zsh");
    }
    {
        EnvVar comspec("COMSPEC", "");
        EnvVar shell("SHELL", "/bin/bash");
        EXPECT_STREQ(CommandInterpreter(), "/bin/bash");
    }
    {
        EnvVar comspec("COMSPEC", nullptr);
        EnvVar shell("SHELL", nullptr);
        EXPECT_STREQ(CommandInterpreter(), "/bin/sh");
    }
}

class LoopTest : public ViewsTest {};

TEST_F(LoopTest, CursorShowsOnlyForTheFocusedViewWhenUncovered) {
    auto* w = AddWindow(TRect(0, 0, 20, 8), "W", 1);
    auto view = std::make_unique<TView>(TRect(1, 1, 19, 7));
    view->Options |= ofSelectable;
    auto* v = w->Insert(std::move(view));
    v->SetCursor(3, 2);
    Pump();
    EXPECT_FALSE(terminal.Cursor().visible);
    v->ShowCursor();
    Pump();
    EXPECT_TRUE(terminal.Cursor().visible);
    // The window starts at desktop (0, 0), the view at (1, 1) inside it, and the cursor at (3, 2)
    // inside the view, so x = 0 + 1 + 3 = 4. y = 1 + 0 + 1 + 2 = 4, because the desktop starts on
    // screen row 1.
    EXPECT_EQ(terminal.Cursor().x, 4);
    EXPECT_EQ(terminal.Cursor().y, 4);  // desktop row 0 is screen row 1
    EXPECT_FALSE(terminal.Cursor().block);
    v->BlockCursor();
    Pump();
    EXPECT_TRUE(terminal.Cursor().block);
    // Outside the view: hidden.
    v->SetCursor(30, 2);
    Pump();
    EXPECT_FALSE(terminal.Cursor().visible);
    v->SetCursor(3, 2);
    // Another window over the cursor's cell: hidden, and the focus moved anyway.
    AddWindow(TRect(2, 2, 10, 6), "X", 2);
    Pump();
    EXPECT_FALSE(terminal.Cursor().visible);
}

TEST_F(LoopTest, LostScreenContentsAreRepaintedInFull) {
    AddWindow(TRect(0, 0, 20, 8), "W", 1);
    Pump();
    term::InputEvent redraw;
    redraw.kind = term::InputKind::Redraw;
    // A Redraw event reports that the screen contents were lost, so the next pump repaints all 40
    // by 12 cells.
    terminal.PushEvent(redraw);
    Pump();
    EXPECT_EQ(terminal.LastChangedCells(), 40 * 12);
    // The frame corner takes three bytes in UTF-8, hence a substring of length 3.
    EXPECT_EQ(terminal.RowText(1).substr(0, 3), "╔");
}

TEST_F(LoopTest, KeyboardMoveAndResize) {
    auto* w = AddWindow(TRect(2, 1, 22, 8), "W", 1);
    for (uint16_t k : {kbRight, kbRight, kbDown}) Key(k);
    Key(kbRight, kbLeftShift);
    Key(kbEnter);
    Message(app.get(), evCommand, cmResize, nullptr);
    // Two Rights and a Down move the window by (2, 1) to (4, 2), the shifted Right widens it from
    // 20 to 21 columns, and Enter ends the resize, so dragging is off again.
    EXPECT_EQ(w->GetBounds(), TRect(4, 2, 25, 9));
    EXPECT_FALSE(w->GetState(sfDragging));
    // Esc puts it back.
    Key(kbEnd);
    Key(kbEsc);
    Message(app.get(), evCommand, cmResize, nullptr);
    // Esc cancels the second resize and undoes whatever End did, so the bounds stay as the first
    // resize left them.
    EXPECT_EQ(w->GetBounds(), TRect(4, 2, 25, 9));
}

TEST_F(LoopTest, CachedWindowImagesAreKeptUntilDoneMemory) {
    AddWindow(TRect(0, 0, 20, 8), "W", 1);
    Pump();
    EXPECT_EQ(terminal.Screen().At(0, 1).attr, 0x1F);
    // Palette entry 9 changes, but the window's cached image keeps the old attribute until
    // DoneMemory drops the caches.
    app->ActivePalette().Set(9, 0x4F);  // active blue window frame
    app->Redraw();
    Pump();
    EXPECT_EQ(terminal.Screen().At(0, 1).attr, 0x1F);  // the window's image is cached
    DoneMemory();
    app->Redraw();
    Pump();

    EXPECT_EQ(terminal.Screen().At(0, 1).attr, 0x4F);
}

TEST_F(LoopTest, ALockedWindowShowsItsChangesOnUnlock) {
    auto* w = AddWindow(TRect(0, 0, 20, 8), "W", 1);
    Pump();
    // While the window is locked, DrawView must not reach the screen; Unlock draws the changes.
    w->Lock();
    w->Title = "Changed";
    w->Frame->DrawView();
    EXPECT_EQ(app->Screen().At(9, 1).ch, 'W');  // still the old title
    EXPECT_EQ(app->Screen().At(7, 1).ch, 0xCD);
    w->Unlock();
    // The new title "Changed" now covers column 7 with its second letter.
    EXPECT_EQ(app->Screen().At(7, 1).ch, 'h');
}

TEST_F(LoopTest, HidingAWindowUncoversWhatIsBehind) {
    auto* back = AddWindow(TRect(0, 0, 20, 8), "Back", 1);
    auto* front = AddWindow(TRect(5, 2, 25, 9), "Front", 2);
    Pump();
    front->Hide();
    // Hiding front makes back current again and lays bare what front covered.
    Pump();
    EXPECT_EQ(Desktop()->Current, back);
    // back spans desktop rows 0 to 7, so its bottom edge lies on screen row 8, and below it only
    // the desktop background shows.
    EXPECT_EQ(terminal.RowText(8), "╚═════════════════─┘▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
    EXPECT_EQ(terminal.RowText(9), "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
    front->Show();
    Pump();
    // front's bottom edge is at desktop row 8, which is screen row 9, starting at column 5.
    EXPECT_EQ(terminal.RowText(9), "▒▒▒▒▒╚═════════════════─┘▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
}

}  // namespace

#include "app/shell_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "accessories/clock_view.h"
#include "app/app_commands.h"
#include "app/app_state.h"
#include "app/editor_windows.h"
#include "editor/file_editor_view.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    return all;
}

class ShellCommandsTest : public TempDirAppTest {
  protected:
    // Issues a command; answers the screen as it stands once the command waits for input (a
    // dialog), after typing `then` into it.
    std::vector<std::string> Command(uint16_t command, std::vector<uint16_t> then = {}) {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        app->PutEvent(event);
        std::vector<std::string> seen;
        bool typed = false;
        Run([&] {
            if (!typed && !then.empty()) {
                for (uint16_t key : then) terminal->PushKey(key);
                typed = true;
                return true;
            }
            if (seen.empty()) seen = Screen();
            return false;
        });
        return seen.empty() ? Screen() : seen;
    }
    int EditorWindowCount() {
        int count = 0;
        for (TView* v = TProgram::Desktop->First(); v; v = v->Next) {
            if (dynamic_cast<AppEditWindow*>(v)) ++count;
        }
        return count;
    }
};

TEST_F(ShellCommandsTest, AboutBox) {
    StartInDir();
    std::string all = Joined(Command(cmAbout));
    for (const char* text : {"About", "Corvath (KDX)", "KDX Editor (Protected Mode) v1.10", "OK"}) {
        EXPECT_THAT(all, HasSubstr(text)) << text;
    }
    // The About box is gone afterwards.
    EXPECT_THAT(Joined(Screen()), Not(HasSubstr("Corvath (KDX)")));
}

TEST_F(ShellCommandsTest, AboutBoxAtStartUpUnlessSkipped) {
    // Type-ahead: the About box at start-up takes the Esc; nothing else opens.
    Start({dir_ + "/", "NUL", "NUL", "", "N"});
    EXPECT_EQ(EditorWindowCount(), 1);
    EXPECT_THAT(Joined(Screen()), Not(HasSubstr("Corvath")));
}

TEST_F(ShellCommandsTest, NewFileOpensAnUntitledWindow) {
    StartInDir();
    Command(cmNewFile);
    EXPECT_EQ(EditorWindowCount(), 2);
    EXPECT_THAT(Screen()[1], HasSubstr("Untitled"));
}

TEST_F(ShellCommandsTest, OpenWithATypedNewNameCreatesAndOpensIt) {
    std::ofstream(dir_ + "/one.TXT") << "one";
    std::ofstream(dir_ + "/two.c") << "two";
    Start({dir_ + "/", "*.TXT", "NUL", "", "Y"});
    // The dialog lists only the files of the wildcard, and its name line starts with it.
    std::string all = Joined(Command(cmOpenFile));
    EXPECT_THAT(all, HasSubstr("Open a file"));
    EXPECT_THAT(all, HasSubstr("one.TXT"));
    EXPECT_THAT(all, Not(HasSubstr("two.c")));
    EXPECT_THAT(all, HasSubstr("*.TXT"));
    // Type a new name and accept it.
    std::vector<uint16_t> keys;
    for (char c : std::string("new.txt")) keys.push_back(static_cast<uint8_t>(c));
    keys.push_back(kbEnter);
    Command(cmOpenFile, keys);
    struct stat info {};
    EXPECT_EQ(stat((dir_ + "/new.txt").c_str(), &info), 0);
    auto* front = dynamic_cast<AppEditWindow*>(TProgram::Desktop->Current);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->EditorPane->FilePath.Get(), dir_ + "/new.txt");
    EXPECT_EQ(front->Number, 2);
}

TEST_F(ShellCommandsTest, OpenCancelledOpensNothing) {
    StartInDir();
    TEvent open;
    open.What = evCommand;
    open.Message.Command = cmOpenFile;
    app->PutEvent(open);
    bool sawDialog = false;
    // The user looks at the Open dialog once and presses Esc; the dialog must close on that Esc
    // (the user never has to close anything else).
    TerminalUser user(*terminal, [&] {
        if (sawDialog) return false;
        sawDialog = Joined(Screen()).find("Open a file") != std::string::npos;
        terminal->PushKey(kbEsc);
        return true;
    });
    app->PumpEvents();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(user.Escapes(), 0);
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(EditorWindowCount(), 1);
}

TEST_F(ShellCommandsTest, ChangeDirectoryDialogHasItsHelpContext) {
    StartInDir();
    std::string all = Joined(Command(cmChangeDirectory));
    EXPECT_THAT(all, HasSubstr("Change Directory"));
    // Its context (1019) shows only the F1 item on the status line.
    EXPECT_THAT(Command(cmChangeDirectory).back(), Not(HasSubstr("F2 Save")));
}

TEST_F(ShellCommandsTest, CloseAllClosesWindowsAndHidesTheClipboard) {
    StartInDir();
    Command(cmNewFile);
    Command(cmShowClipboard);
    EXPECT_TRUE(ClipWindow->GetState(sfVisible));
    EXPECT_TRUE(TView::CommandEnabled(cmCloseAll));
    Command(cmCloseAll);
    EXPECT_EQ(EditorWindowCount(), 0);
    EXPECT_FALSE(ClipWindow->GetState(sfVisible));
    EXPECT_EQ(ClipWindow->Owner, TProgram::Desktop);
    EXPECT_FALSE(TView::CommandEnabled(cmTile));
    EXPECT_FALSE(TView::CommandEnabled(cmCloseAll));
}

TEST_F(ShellCommandsTest, ToggleVideoModeSwitchesLinesAndShadows) {
    Start({dir_ + "/", "NUL", "NUL", "", "Y"}, {80, 50});
    EXPECT_EQ(app->Size.y, 50);
    Command(cmToggleVideo);
    EXPECT_EQ(app->Size.y, 25);
    EXPECT_EQ(TView::ShadowSize.x, 2);
    EXPECT_EQ(Screen()[24].substr(0, 8), " F1 Help");
    // The clock keeps its place on the top line.
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(71, 0, 80, 1));
    Command(cmToggleVideo);
    EXPECT_EQ(app->Size.y, 50);
    EXPECT_EQ(TView::ShadowSize.x, 1);
}

TEST_F(ShellCommandsTest, ColorsDialogShowsTheGroupsAndCancelChangesNothing) {
    StartInDir();
    TPalette before = app->ActivePalette();
    std::string all = Joined(Command(cmColors));
    for (const char* group :
         {"Ascii Table", "Calculator", "Calendar", "Desktop", "Dialog Boxes", "Editor", "Menus"}) {
        EXPECT_THAT(all, HasSubstr(group)) << group;
    }
    Command(cmColors, {kbRight, kbEsc});
    EXPECT_EQ(app->ActivePalette(), before);
}

}  // namespace

namespace {

// Sets an environment variable for the test's scope (nullptr: unset).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

TEST_F(ShellCommandsTest, AShellThatCannotStartSaysWhyOnTheScreen) {
    StartInDir();
    ScopedEnv comspec("COMSPEC", nullptr);
    ScopedEnv shell("SHELL", "/nonexistent/kdx-shell");
    std::string all = Joined(Command(cmDosShell));
    // The message box wraps the text over three lines.
    EXPECT_THAT(all, HasSubstr("Could not run "));
    EXPECT_THAT(all, HasSubstr("/nonexistent/kdx-shell: No such "));
    EXPECT_THAT(all, HasSubstr("file or directory."));
    EXPECT_FALSE(terminal->Suspended());  // back in full-screen mode
}

TEST_F(ShellCommandsTest, TheShellMessageEndsWithALineBreak) {
    StartInDir();
    // Standard output goes to a file while the message is written.
    std::fflush(stdout);
    const std::string path = dir_ + "/stdout.txt";
    const int saved = dup(STDOUT_FILENO);
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    dup2(fileno(out), STDOUT_FILENO);
    app->WriteShellMsg();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(out);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Type exit to return to Corvath Editor.\n");
}

}  // namespace

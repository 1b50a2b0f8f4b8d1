/*
 * Drives the whole editor application through a simulated terminal and checks what the screen
 * shows, which commands are enabled and how the command-line parameters are taken. Start takes the
 * parameters and, optionally, a terminal size, and Screen gives back the terminal's rows as text.
 * Keys and Run feed input and call a callback each time the program waits with something open.
 * Here each callback keeps a copy of the screen and returns false, after which whatever was open
 * is closed again. TempDirTest adds a fresh directory that is passed as the first parameter and
 * removed after each test.
 */
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "accessories/clock_view.h"
#include "app/app_commands.h"
#include "app/app_state.h"
#include "app/help_contexts.h"
#include "editor/editor_defs.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"
#include "tests/app/app_test_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The top row up to column 71. From there the clock takes nine cells, eight of time text and a
// space, which StartUpScreen appends.
const std::string kMenuBar =
    "  \u2261  File  Edit  Search  Window  Default  Help  Reference              ";
// The full 80-cell status line, shown whenever no highlighted menu item narrows it to a hint.
const std::string kAllKeys =
    " F1 Help  F2 Save  F3 Open  Alt-F3 Close  F6 Next  F5 Previous  F10 Menu        ";

std::string Repeat(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// With no parameters the terminal is 80x25: row 0 holds the menu bar and clock, rows 1-23 the
// empty desktop, and row 24 the status line.
TEST_F(AppTest, StartUpScreen) {
    Start();
    std::vector<std::string> rows = Screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], kMenuBar + EditorApp::Clock->TimeText + " ");
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(71, 0, 80, 1));
    EXPECT_EQ(EditorApp::Clock->TimeText.size(), 8u);
    for (int y = 1; y < 24; ++y) EXPECT_EQ(rows[y], Repeat("\u2592", 80)) << y;
    EXPECT_EQ(rows[24], kAllKeys);
}

// With no window on the desktop, every command that works on a window or its text is disabled,
// while the commands that need none stay enabled.
TEST_F(AppTest, StartsWithEditingCommandsDisabled) {
    Start();
    for (uint16_t command :
         {cmClose, cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSaveFile, cmSaveFileAs, cmSaveAll,
          cmCloseAll, cmFindText, cmReplaceText, cmRepeatSearch, cmTile, cmCascade}) {
        EXPECT_FALSE(TView::CommandEnabled(command)) << command;
    }
    for (uint16_t command : {cmQuit, cmDosShell, cmOpenFile, cmNewFile}) {
        EXPECT_TRUE(TView::CommandEnabled(command)) << command;
    }
    // An 80x25 terminal has no 43/50-line mode.
    EXPECT_FALSE(TView::CommandEnabled(cmToggleVideo));
}

// An empty parameter list with a 50-row terminal: the taller screen is what enables the video
// toggle.
TEST_F(AppTest, TallTerminalOffersTheVideoToggle) {
    Start({}, {80, 50});
    EXPECT_TRUE(TView::CommandEnabled(cmToggleVideo));
    EXPECT_EQ(Screen().size(), 50u);
}

// Every menu test starts the application with no parameters and an empty desktop.
class MenuTest : public AppTest {
  protected:
    void SetUp() override { Start(); }
    // Types the keys and answers the screen as it stands when they are all handled (a menu
    // then waits for more input; it is closed afterwards).
    std::vector<std::string> ScreenAfter(std::initializer_list<uint16_t> keys) {
        std::vector<std::string> seen;
        Keys(keys, [&] {
            // Only the first wait is kept, so the screen is the one with the menu freshly opened.
            if (seen.empty()) seen = Screen();
            return false;
        });
        // If nothing ever waited, the screen after the keys were handled is the answer.
        if (seen.empty()) seen = Screen();
        return seen;
    }
};

// Each Alt key opens one submenu; its first and last item texts must both appear somewhere on the
// screen.
TEST_F(MenuTest, AltLetterOpensEachSubmenu) {
    struct Case {
        uint16_t key;
        const char* firstItem;
        const char* lastItem;
    };
    const Case cases[] = {
        {kbAltSpace, "ASCII Table", "Calendar"}, {kbAltF, "New", "Exit"},
        {kbAltE, "Undo", "Show Clipboard"},      {kbAltS, "Find", "Repeat Find/Search"},
        {kbAltW, "Tile", "Toggle Video Mode"},   {kbAltD, "Colors", "Save Desktop"},
        {kbAltH, "About...", "About..."},        {kbAltR, "Tessel", "1Tessel+Hypertessel"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = ScreenAfter({c.key});
        std::string all;
        for (const std::string& row : rows) all += row + "\n";
        EXPECT_THAT(all, HasSubstr(c.firstItem)) << c.firstItem;
        EXPECT_THAT(all, HasSubstr(c.lastItem)) << c.lastItem;
        // Closed again: the desktop shows through.
        EXPECT_EQ(Screen()[2], Repeat("\u2592", 80));
    }
}

// Each item's key text, for example F3 beside Open, must be drawn next to the menu.
TEST_F(MenuTest, FileMenuItemsAndKeyTexts) {
    std::vector<std::string> rows = ScreenAfter({kbAltF});
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    for (const char* text : {"New", "Open", "F3", "Save", "F2", "Save As", "Change Directory",
                             "DOS Shell", "Exit", "ALT-X"}) {
        EXPECT_THAT(all, HasSubstr(text)) << text;
    }
    // Undo and Close have key codes but show no key text.
    rows = ScreenAfter({kbAltE});
    // Row 2 holds Undo, the Edit menu's first item, so the absence of "Alt" on that row shows that
    // its key text is not drawn.
    EXPECT_THAT(rows[2], HasSubstr("Undo"));
    EXPECT_THAT(rows[2], Not(HasSubstr("Alt")));
    all.clear();
    for (const std::string& row : rows) all += row + "\n";
    for (const char* text : {"Shift+Del", "Ctrl+Ins", "Shift+Ins"}) {
        EXPECT_THAT(all, HasSubstr(text)) << text;
    }
}

TEST_F(MenuTest, StatusLineFollowsTheHighlightedItem) {
    struct Case {
        std::initializer_list<uint16_t> keys;
        const char* hint;
        bool allKeys;
    };
    // kbUp from File's first item wraps around to its last, Exit. Three kbDown presses in the
    // Window menu move the highlight to the fourth item.
    const Case cases[] = {
        {{kbAltF}, "Create a new file", false},
        {{kbAltF, kbDown}, "Open an existing file", false},
        {{kbAltF, kbUp}, "Exit from KDX Editor", false},
        {{kbAltSpace}, "ASCII character table", false},
        {{kbAltW, kbDown, kbDown, kbDown}, "Switch to the previous window", false},
        {{kbAltD}, "Color setting defaults", false},
        {{kbAltR}, "KDX Editor - Reference Functions", false},
        {{kbAltR, kbDown}, "KDX Editor - Reference Functions", false},
        // Help/About has context 0: all seven items and no hint.
        {{kbAltH}, "", true},
    };
    for (const Case& c : cases) {
        // The last row is the status line.
        std::string status = ScreenAfter(c.keys).back();
        if (c.allKeys) {
            EXPECT_EQ(status, kAllKeys);
        } else {
            EXPECT_THAT(status, StartsWith(" F1 Help")) << c.hint;
            EXPECT_THAT(status, Not(HasSubstr("F2 Save"))) << c.hint;
            EXPECT_THAT(status, HasSubstr(c.hint));
        }
    }
    // With the menu closed, the full line is back.
    EXPECT_EQ(Screen()[24], kAllKeys);
}

// The press is at column 5 of row 0, inside "File", once for each button combination that is not
// the left button alone.
TEST_F(MenuTest, OnlyTheLeftButtonOpensAMenu) {
    // "File" stands at columns 4-7 of the top line.
    for (uint8_t buttons : {term::mbRightButton, term::mbMiddleButton,
                            static_cast<uint8_t>(term::mbLeftButton | term::mbRightButton)}) {
        std::vector<std::string> seen;
        terminal->PushMouse(term::InputKind::MouseDown, 5, 0, buttons);
        // No callback: the test needs only the events to be handled, not a look at a waiting
        // screen.
        Run(nullptr);
        // Nothing opened: no modal view, so the press was handled and the screen is as it was.
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Screen()[2], Repeat("\u2592", 80)) << int(buttons);
    }
    std::vector<std::string> seen;
    // The left button alone opens the File menu, whose first item, New, appears on row 2.
    terminal->PushMouse(term::InputKind::MouseDown, 5, 0, term::mbLeftButton);
    Run([&] {
        if (seen.empty()) seen = Screen();
        return false;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_THAT(seen[2], HasSubstr("New"));
}

TEST_F(MenuTest, OnlyTheLeftButtonRunsAStatusLineItem) {
    // "F3 Open" stands at columns 19-25 of the bottom line.
    for (uint8_t buttons : {term::mbRightButton, term::mbMiddleButton,
                            static_cast<uint8_t>(term::mbLeftButton | term::mbRightButton)}) {
        // A press and a release at column 21 of the bottom row, inside "F3 Open".
        terminal->PushMouse(term::InputKind::MouseDown, 21, 24, buttons);
        terminal->PushMouse(term::InputKind::MouseUp, 21, 24, 0);
        bool opened = false;
        Run([&] {
            opened = true;
            return false;
        });
        // The callback runs only when something waits, so opened staying false means no dialog
        // came up.
        EXPECT_FALSE(opened) << int(buttons);
        EXPECT_EQ(Screen()[12], Repeat("\u2592", 80)) << int(buttons);
    }
    std::vector<std::string> seen;
    terminal->PushMouse(term::InputKind::MouseDown, 21, 24, term::mbLeftButton);
    terminal->PushMouse(term::InputKind::MouseUp, 21, 24, 0);
    Run([&] {
        if (seen.empty()) seen = Screen();
        return false;
    });
    ASSERT_FALSE(seen.empty());
    // The whole screen is printed as one string, so the text is found on whatever row the dialog
    // draws it.
    EXPECT_THAT(::testing::PrintToString(seen), HasSubstr("Open a file"));
}

TEST_F(AppTest, WindowArrangingCommandsFollowVisibleTileableWindows) {
    Start();
    // A window without a number and, at first, without ofTileable.
    auto* window = TProgram::Desktop->Make<TWindow>(TRect(0, 0, 30, 10), "w", wnNoNumber);
    // Pumping events lets the application bring its command states up to date after each change.
    app->PumpEvents();
    // Not tileable: still disabled.
    EXPECT_FALSE(TView::CommandEnabled(cmTile));
    window->Options |= ofTileable;
    app->PumpEvents();
    EXPECT_TRUE(TView::CommandEnabled(cmTile));
    EXPECT_TRUE(TView::CommandEnabled(cmCascade));
    EXPECT_TRUE(TView::CommandEnabled(cmCloseAll));
    // Hidden, the window no longer counts: the three commands are disabled again.
    window->Hide();
    app->PumpEvents();
    EXPECT_FALSE(TView::CommandEnabled(cmTile));
    EXPECT_FALSE(TView::CommandEnabled(cmCascade));
    EXPECT_FALSE(TView::CommandEnabled(cmCloseAll));
}

class TempDirTest : public AppTest {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory.
        char tmpl[] = "/tmp/kdx_appXXXXXX";
        dir_ = mkdtemp(tmpl);
        // The trailing slash lets tests append file names directly, and it is kept in HomeDir.
        dir_ += "/";
    }
    void TearDown() override {
        // The application is torn down first, then the directory is removed with everything in it.
        AppTest::TearDown();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string dir_;
};

TEST_F(TempDirTest, F1WithoutAHelpFileSaysSo) {
    // The home directory holds no help file, so F1 can only report that it failed.
    Start({dir_, "NUL", "NUL", "", "Y"});
    std::vector<std::string> seen;
    Keys({kbF1}, [&] {
        if (seen.empty()) seen = Screen();
        return false;
    });
    std::string all;
    for (const std::string& row : seen) all += row + "\n";
    EXPECT_THAT(all, HasSubstr("Could not open help file."));
    // The failed attempt leaves no help request marked as running.
    EXPECT_FALSE(ContextHelpBusy);
    // The box is gone afterwards.
    for (const std::string& row : Screen()) EXPECT_THAT(row, Not(HasSubstr("Could not open")));
}

// A file by the help name that opens but holds only the text "help".
TEST_F(TempDirTest, F1WithAReadableHelpFileShowsNoError) {
    // Readable, but not a help file: the help window shows the no-help page, and no message.
    std::ofstream(dir_ + "KDXHELP.HLP") << "help";
    Start({dir_, "NUL", "NUL", "", "Y"});
    std::string seen;
    Keys({kbF1}, [&] {
        for (const std::string& row : Screen()) seen += row + "\n";
        return false;
    });
    EXPECT_THAT(seen, HasSubstr("No help available in this context."));
    EXPECT_THAT(seen, Not(HasSubstr("Could not open")));
    for (const std::string& row : Screen()) EXPECT_THAT(row, Not(HasSubstr("Could not open")));
}

TEST_F(TempDirTest, CommandLineSettingsAndTheDesktopFileSearch) {
    // A file by the desktop name in the home directory, so the search finds it there.
    std::ofstream(dir_ + "KDXEDIT.DSK") << "x";
    // The parameters map in order: dir_ to HomeDir, "*.TXT" to OpenMask, "NUL" to an empty
    // StartFile, "list" to ListFile, and "Yes" to SkipAbout, shortened to its first letter "Y".
    Start({dir_, "*.TXT", "NUL", "list", "Yes"});
    EXPECT_EQ(HomeDir, dir_);
    EXPECT_EQ(OpenMask, "*.TXT");
    EXPECT_EQ(StartFile, "");
    EXPECT_EQ(ListFile, "list");
    EXPECT_EQ(SkipAbout, "Y");
    EXPECT_EQ(DesktopPath, dir_ + "KDXEDIT.DSK");
}

// Without parameters, OpenMask defaults to "*.*" and SkipAbout to "N".
TEST_F(TempDirTest, NoParametersLookForTheDesktopFileInTheCurrentDirectory) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The desktop file is created in the temporary directory, which is made the current one.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    std::ofstream("KDXEDIT.DSK") << "x";
    Start();
    EXPECT_EQ(OpenMask, "*.*");
    EXPECT_EQ(SkipAbout, "N");
    // The name itself, relative to the current directory, is tried first.
    EXPECT_EQ(DesktopPath, "KDXEDIT.DSK");
    // The previous directory is restored so later tests do not run inside a directory that
    // TearDown removes.
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace

/*
 * Drives a help browser window on an 80 by 25 in-memory terminal and checks what the screen shows,
 * cell by cell. The help file has four pages, written through the reader's writing path. Keys and
 * mouse events are queued on the terminal and handled by pumping the application's events, and the
 * screen is read only after a flush. The tests follow the selected reference through Tab,
 * Shift+Tab, Enter and clicks, and check the scrolling that brings it into view. They also cover
 * the no-help page for a missing target, both ways of ending the modal window, and the rewrapping
 * after a resize.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "help/help_page_view.h"
#include "help/help_types.h"
#include "help/help_window.h"
#include "tests/framework/dialog_test_support.h"
#include "tests/help/help_test_support.h"

namespace {

// The help window's colours (frame passive ... selected cross-reference) on a colour screen.
constexpr uint8_t kHelpColors[8] = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
// Three of the window's colours as they appear on screen, used to read cells back as text,
// reference or selected reference.
constexpr uint8_t kText = 0x30;
constexpr uint8_t kReference = 0x3E;
constexpr uint8_t kSelected = 0x1E;

// The viewer of a window centred on the 80 x 25 screen: its first cell.
constexpr int kLeft = 5;
// The frame takes the row above, screen row 3.
constexpr int kTop = 4;

constexpr uint16_t kKeysPage = 10;
constexpr uint16_t kTabPage = 20;
constexpr uint16_t kEnterPage = 30;
// No page is written for this context, so a reference to it leads to the no-help page.
constexpr uint16_t kMissingPage = 99;
constexpr uint16_t kPlainPage = 40;

// Page 10: three references on line 3, one on line 34 and one that ends past the right edge on
// line 36.
PageSpec KeysPage() {
    std::string text = "Help on keys\r\rSee Tab, Enter and Esc.\r";
    for (int n = 4; n <= 33; ++n) text += "line " + std::to_string(n) + "\r";
    text += "the far one\r\r" + std::string(66, '.') + " wide end";
    PageSpec spec{{{text, false}}, {}};
    for (auto [word, target] :
         std::vector<std::pair<std::string, uint16_t>>{{"Tab", kTabPage},
                                                       {"Enter", kEnterPage},
                                                       {"Esc", kMissingPage},
                                                       {"far", kTabPage},
                                                       {"wide", kEnterPage}}) {
        // References are numbered in this order, 1 to 5, which is the order Tab visits them.
        spec.references.push_back({target, OffsetOf(spec, word), uint8_t(word.size())});
    }
    return spec;
}

std::vector<uint8_t> TestFile() {
    return WriteHelpFile({
        {{kKeysPage}, KeysPage()},
        {{kTabPage}, {{{"Tab moves to the next reference.", true}}, {}}},
        {{kEnterPage}, {{{"Enter follows it.", true}}, {}}},
        {{kPlainPage},
         {{{"A page without references, wrapped at the width of the view: it has words "
            "enough to fill two lines at 70 columns and more at 30.",
            true}},
          {}}},
    });
}

class HelpViewTest : public ::testing::Test {
  protected:
    // Each test gets a fresh terminal and application, and the help types are registered before
    // any page is read.
    HelpViewTest()
        : terminal(term::ScreenSize{80, 25}), app(std::make_unique<TApplication>(terminal)) {
        RegisterHelpTypes();
        TPalette& palette = app->ActivePalette();
        // The window's eight colours go into entries 128 to 135, so the palette is grown to hold
        // them before any window draws.
        palette.Resize(135);
        for (int i = 0; i < 8; ++i) palette.Set(128 + i, kHelpColors[i]);
        file = TestFile();
    }

    // A help window on the desktop, not modal.
    HelpBrowserWindow& Open(uint16_t context) {
        // The window is inserted into the desktop rather than executed, so the test goes on while
        // it stays open; each window gets its own reader on the same bytes.
        auto* window = static_cast<HelpBrowserWindow*>(TProgram::Desktop->Insert(
            std::make_unique<HelpBrowserWindow>(OpenHelp(file), context)));
        viewer = window->Viewer();
        return *window;
    }
    void Keys(std::initializer_list<uint16_t> codes) {
        for (uint16_t code : codes) terminal.PushKey(code);
        app->PumpEvents();
    }
    void Click(int x, int y, int times) {
        for (int i = 0; i < times; ++i) {
            // A press and a release at the same cell; two of them before one pump make a double
            // click.
            terminal.PushMouse(term::InputKind::MouseDown, x, y);
            terminal.PushMouse(term::InputKind::MouseUp, x, y, 0);
        }
        app->PumpEvents();
    }
    // The viewer's row (from 0) as text, and the attribute of one of its cells.
    std::string ViewRow(int row) {
        // Flush first, so the screen shows what the last pumped events drew.
        app->Flush();
        std::string text;
        for (int x = kLeft; x < kLeft + 70; ++x)
            text += char(terminal.Screen().At(x, kTop + row).ch);
        return text;
    }
    uint8_t Attr(int column, int row) {
        app->Flush();
        return terminal.Screen().At(kLeft + column, kTop + row).attr;
    }
    // The attributes of a run of cells as one letter each: t text, r reference, s selected.
    std::string Colours(int column, int row, int count) {
        std::string letters;
        for (int i = 0; i < count; ++i) {
            const uint8_t a = Attr(column + i, row);
            // A cell in any other colour shows as '?', which makes a stray attribute visible in
            // the compared string.
            letters += a == kText ? 't' : a == kReference ? 'r' : a == kSelected ? 's' : '?';
        }
        return letters;
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
    std::vector<uint8_t> file;
    HelpPageView* viewer = nullptr;
};

TEST_F(HelpViewTest, FirstFrame) {
    Open(kKeysPage);
    app->Flush();
    std::string frame;
    // Columns 3 to 76 of the frame's top row; the title at index 34 puts it at screen column 37.
    for (int x = 3; x < 77; ++x) frame += char(terminal.Screen().At(x, kTop - 1).ch);
    EXPECT_EQ(frame.find(" Help "), 34u);
    EXPECT_EQ(ViewRow(0), "Help on keys" + std::string(58, ' '));
    EXPECT_EQ(ViewRow(1), std::string(70, ' '));
    EXPECT_EQ(ViewRow(2), "See Tab, Enter and Esc." + std::string(47, ' '));
    EXPECT_EQ(ViewRow(15), "line 16" + std::string(63, ' '));
    // The first reference is selected, the others in the reference colour.
    EXPECT_EQ(Colours(0, 2, 24),
              "tttt"
              "sss"
              "tt"
              "rrrrr"
              "ttttt"
              "rrr"
              "tt");
    EXPECT_EQ(Colours(0, 3, 70), std::string(70, 't'));
    // The vertical limit is the page's 36 lines.
    EXPECT_EQ(viewer->Limit, TPoint(78, 36));
}

TEST_F(HelpViewTest, TabAndShiftTabGoRoundTheReferences) {
    Open(kKeysPage);
    // Tab steps forward and Shift+Tab steps back, each wrapping between reference 5 and reference
    // 1.
    const std::vector<std::pair<uint16_t, int>> steps = {
        {kbTab, 2}, {kbTab, 3},      {kbTab, 4},      {kbTab, 5},
        {kbTab, 1}, {kbShiftTab, 5}, {kbShiftTab, 4}, {kbShiftTab, 3},
    };
    for (auto [key, selected] : steps) {
        Keys({key});
        EXPECT_EQ(viewer->SelectedRef, selected);
    }
}

TEST_F(HelpViewTest, TheSelectedReferenceIsScrolledIntoView) {
    Open(kKeysPage);
    // "far" on line 34 becomes the bottom row.
    Keys({kbTab, kbTab, kbTab});
    EXPECT_EQ(viewer->Delta, TPoint(0, 18));
    EXPECT_EQ(ViewRow(15).substr(0, 11), "the far one");
    EXPECT_EQ(Colours(0, 15, 11),
              "tttt"
              "sss"
              "tttt");
    // "wide" (columns 67-70) ends past the right edge: one more column shows after it.
    Keys({kbTab});
    EXPECT_EQ(viewer->Delta, TPoint(71 - 70 + 1, 20));
    EXPECT_EQ(ViewRow(15).substr(60, 10), ".... wide ");
    EXPECT_EQ(Colours(60, 15, 10),
              "ttttt"
              "ssss"
              "t");
    // Back to "Esc" on line 3, above the view: its line becomes the top row.
    Keys({kbShiftTab, kbShiftTab});
    EXPECT_EQ(viewer->Delta, TPoint(2, 2));
    EXPECT_EQ(ViewRow(0).substr(0, 22), "e Tab, Enter and Esc. ");
    EXPECT_EQ(Colours(0, 0, 22),
              "tt"
              "rrr"
              "tt"
              "rrrrr"
              "ttttt"
              "sss"
              "tt");
}

TEST_F(HelpViewTest, EnterFollowsTheSelectedReference) {
    Open(kKeysPage);
    Keys({kbTab, kbTab, kbTab, kbTab});  // "wide", scrolled right and down
    Keys({kbEnter});
    // Following a reference opens the target page at its top, with its first reference selected;
    // this page has one line.
    EXPECT_EQ(viewer->Delta, TPoint(0, 0));
    EXPECT_EQ(viewer->SelectedRef, 1);
    EXPECT_EQ(ViewRow(0), "Enter follows it." + std::string(53, ' '));
    EXPECT_EQ(viewer->Limit, TPoint(78, 1));
    // A page without references: the keys are taken and change nothing.
    Keys({kbTab, kbShiftTab, kbEnter});
    // On a page without references, Tab, Shift+Tab and Enter leave the text and its colours as
    // they were.
    EXPECT_EQ(ViewRow(0), "Enter follows it." + std::string(53, ' '));
    EXPECT_EQ(Colours(0, 0, 20), std::string(20, 't'));
}

TEST_F(HelpViewTest, AReferenceToAMissingPageShowsTheNoHelpPage) {
    Open(kKeysPage);
    // The third reference, "Esc", targets page 99, which the file lacks.
    Keys({kbTab, kbTab, kbEnter});
    EXPECT_EQ(ViewRow(0), std::string(70, ' '));
    EXPECT_EQ(ViewRow(1).substr(0, 35), " No help available in this context.");
    // The no-help page has two lines, the first of them empty.
    EXPECT_EQ(viewer->Limit.y, 2);
}

TEST_F(HelpViewTest, ClicksSelectAndADoubleClickFollows) {
    Open(kKeysPage);
    // A click on plain text leaves the selection on the first reference.
    Click(kLeft + 2, kTop + 2, 1);  // plain text
    EXPECT_EQ(viewer->SelectedRef, 1);
    // Columns 9 to 13 of row 2 hold "Enter".
    Click(kLeft + 9, kTop + 2, 1);  // "Enter"
    EXPECT_EQ(viewer->SelectedRef, 2);
    EXPECT_EQ(Colours(9, 2, 5), "sssss");
    EXPECT_EQ(Colours(4, 2, 3), "rrr");
    // A double click on "Esc" both selects it and follows it, reaching the no-help page.
    Click(kLeft + 20, kTop + 2, 2);  // "Esc", twice
    EXPECT_EQ(ViewRow(1).substr(0, 35), " No help available in this context.");
}

TEST_F(HelpViewTest, EscAndTheCloseIconEndTheModalRun) {
    struct Case {
        const char* name;
        std::function<void(term::MemoryTerminal&)> input;
    };
    const std::vector<Case> cases = {
        {"Esc", [](term::MemoryTerminal& t) { t.PushKey(kbEsc); }},
        {"close icon",
         [](term::MemoryTerminal& t) {
             // The frame's top row is screen row 3, the close icon at columns 5-7.
             t.PushMouse(term::InputKind::MouseDown, 6, 3);
             t.PushMouse(term::InputKind::MouseUp, 6, 3, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set by the runner once ExecView returns; the window is moved into the call, so each case
        // builds a new one.
        uint16_t result = 0;
        auto window = std::make_unique<HelpBrowserWindow>(OpenHelp(file), kKeysPage);
        app->Insert(
            std::make_unique<Runner>([&] { result = app->ExecView(std::move(window)).Command; }));
        terminal.PushKey(kbF12);
        c.input(terminal);
        app->PumpEvents();
        // Both ways end the modal run with cmClose.
        EXPECT_EQ(result, cmClose);
    }
}

TEST_F(HelpViewTest, ResizingWrapsThePageAgain) {
    HelpBrowserWindow& window = Open(kPlainPage);
    // At the viewer's starting width of 70 the plain page takes two lines.
    EXPECT_EQ(viewer->Limit, TPoint(78, 2));
    // A window 34 columns wide leaves the viewer 30.
    window.GrowTo(34, 18);
    EXPECT_EQ(viewer->Size.x, 30);
    EXPECT_EQ(viewer->Limit.x, 78);
    // The vertical limit follows the new line count, while the horizontal one stays at 78.
    EXPECT_EQ(viewer->Limit.y, viewer->CurrentPage().LineCount());
    EXPECT_GT(viewer->Limit.y, 2);
    // In its first 30 columns the line breaks after "references, ", at the last blank within them,
    // and the row is padded with blanks to 30.
    EXPECT_EQ(ViewRow(0).substr(0, 30), "A page without references,    ");
}

}  // namespace

// EditorWindow on an in-memory screen: layout, titles, the clipboard's window, the title after
// Save As, and the first frame of a file.
#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/file_editor_view.h"
#include "editor/position_indicator.h"
#include "editor/search.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/scroll_bar.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/file_test_support.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::ReadFile;
using editor_test::ScriptedPrompt;
using editor_test::TempDir;
using editor_test::TextOf;
using editor_test::WriteFile;

namespace {

// Fixture giving each test an 80 by 16 in-memory terminal, an application drawn on it and a
// temporary directory. Tests open windows on the application's desktop and read the drawn rows
// back as text.
class EditorWindowTest : public ::testing::Test {
  protected:
    // The terminal is declared before the application, so it is built first and already exists
    // when the application is handed it.
    EditorWindowTest()
        : terminal(term::ScreenSize{80, 16}), app(std::make_unique<TApplication>(terminal)) {}
    // ClipboardEditor is a global that these tests point at a window's pane. Clearing it stops a
    // later test from reading a pane that belonged to this test's windows.
    ~EditorWindowTest() override { ClipboardEditor = nullptr; }

    // Creates the window through the desktop, then pumps events once so that insertion, activation
    // and drawing have settled before the caller inspects it. The defaults give a 70 by 10 window
    // numbered 1.
    EditorWindow* OpenWindow(const std::string& name, TRect bounds = TRect(0, 0, 70, 10),
                             int16_t number = 1) {
        auto* w = TProgram::Desktop->Make<EditorWindow>(bounds, name, number);
        app->PumpEvents();
        return w;
    }
    // Flushes pending drawing to the terminal before reading row y, so the text shows every change
    // made so far.
    std::string Row(int y) {
        app->Flush();
        return terminal.RowText(y);
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
    TempDir dir;
};

TEST_F(EditorWindowTest, LayoutAndTitles) {
    WriteFile(dir / "a.txt", "hello\r\nworld");
    EditorWindow* w = OpenWindow(dir / "a.txt", TRect(0, 0, 70, 10), 3);
    FileEditorView* e = w->EditorPane;
    ASSERT_NE(e, nullptr);
    // In a 70 by 10 window the editor pane sits one cell inside the frame on every side, so it
    // spans 1,1 to 69,9.
    EXPECT_EQ(e->GetBounds(), TRect(1, 1, 69, 9));
    ASSERT_NE(e->HorzBar, nullptr);
    ASSERT_NE(e->VertBar, nullptr);
    ASSERT_NE(e->PosIndicator, nullptr);
    // The position indicator (x 2 to 16) and the horizontal bar (x 18 to 68) share the frame's
    // bottom row, y 9. The vertical bar takes the right frame column, x 69, between rows 1 and 9.
    EXPECT_EQ(e->HorzBar->GetBounds(), TRect(18, 9, 68, 10));
    EXPECT_EQ(e->VertBar->GetBounds(), TRect(69, 1, 70, 9));
    EXPECT_EQ(e->PosIndicator->GetBounds(), TRect(2, 9, 16, 10));
    EXPECT_TRUE(w->Options & ofTileable);
    EXPECT_EQ(w->Number, 3);
    // Title stays empty; GetTitle builds the shown name from the file path instead, here the full
    // path.
    EXPECT_EQ(w->Title, "");
    EXPECT_EQ(w->GetTitle(80), dir / "a.txt");
    // Active: the frame views show and the frame carries the full path.
    EXPECT_TRUE(e->HorzBar->GetState(sfVisible));
    EXPECT_TRUE(e->PosIndicator->GetState(sfVisible));
    EXPECT_NE(Row(1).find("a.txt"), std::string::npos);
    EXPECT_NE(Row(2).find("hello"), std::string::npos);
    TPoint min, max;
    w->SizeLimits(min, max);
    EXPECT_EQ(min.x, 23);

    // An empty name gives an untitled editor. Opening it makes it the active window, so the first
    // window's frame views are hidden.
    EditorWindow* untitled = OpenWindow("", TRect(5, 2, 45, 12), 4);
    EXPECT_EQ(untitled->GetTitle(80), "Untitled");
    EXPECT_FALSE(e->HorzBar->GetState(sfVisible));  // the other window is no longer active
    // The same window now reports "Clipboard" rather than "Untitled", so the clipboard title takes
    // precedence over the untitled one.
    ClipboardEditor = untitled->EditorPane;
    EXPECT_EQ(untitled->GetTitle(80), "Clipboard");
}

TEST_F(EditorWindowTest, ClosingTheClipboardOnlyHidesIt) {
    EditorWindow* clip = OpenWindow("", TRect(0, 0, 40, 10), wnNoNumber);
    ClipboardEditor = clip->EditorPane;
    // Undo is switched off on the clipboard pane before text goes in.
    clip->EditorPane->UndoOn = false;
    ASSERT_TRUE(clip->EditorPane->InsertBlock("kept", 4, false));
    // The paste below is expected to yield these four bytes, so they are left selected in the
    // clipboard.
    clip->EditorPane->SelectRange(0, 4, false);
    TEvent close{};
    close.What = evCommand;
    close.Message.Command = cmClose;
    // cmClose is sent straight to the window. The clipboard window must hide rather than leave: it
    // stays owned by the desktop and keeps its text.
    clip->HandleEvent(close);
    app->PumpEvents();
    EXPECT_FALSE(clip->GetState(sfVisible));
    EXPECT_EQ(clip->Owner, TProgram::Desktop);
    EXPECT_EQ(TextOf(*clip->EditorPane), "kept");

    // Paste from the hidden clipboard still works.
    EditorWindow* doc = OpenWindow("", TRect(2, 2, 42, 12), 1);
    doc->EditorPane->PasteFromClipboard();
    EXPECT_EQ(TextOf(*doc->EditorPane), "kept");
}

TEST_F(EditorWindowTest, ClosingAModifiedWindowAsksAndCancelKeepsIt) {
    EditorWindow* w = OpenWindow("");
    ASSERT_TRUE(w->EditorPane->InsertBlock("x", 1, false));
    // Cancel the question; then Yes but cancel the name dialog; then No.
    ScriptedPrompt prompt({cmCancel, cmYes, cmCancel, cmNo});
    w->Close();
    app->PumpEvents();
    EXPECT_EQ(w->Owner, TProgram::Desktop);
    // Cancelling the save question stops the close before any name dialog is shown.
    EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epSaveUntitled});
    w->Close();
    app->PumpEvents();
    EXPECT_EQ(w->Owner, TProgram::Desktop);
    EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epSaveUntitled, epSaveUntitled, epSaveAs}));
    // Declining the name dialog leaves the text unsaved, so the pane stays dirty.
    EXPECT_TRUE(w->EditorPane->Dirty);
    // The pointer is kept as a TView* so the window can be looked up after it leaves the desktop,
    // without dereferencing it.
    TView* const closed = w;
    w->Close();  // answered No: the window goes
    app->PumpEvents();
    // The test expects IndexOf to give 0 for a view that is no longer among the desktop's
    // children.
    EXPECT_EQ(TProgram::Desktop->IndexOf(closed), 0);
}

TEST_F(EditorWindowTest, SaveAsChangesTheTitleButTheClipboardKeepsItsOwn) {
    EditorWindow* w = OpenWindow("");
    ASSERT_TRUE(w->EditorPane->InsertBlock("body", 4, false));
    const std::string target = dir / "saved.txt";
    // One cmOK is used by each of the two Save As dialogs in this test.
    ScriptedPrompt prompt({cmOK, cmOK});
    // OnRecord receives each prompt's kind and info. For a Save As prompt the info is the name
    // field, which is filled with target, so accepting the dialog saves there.
    prompt.OnRecord = [&](uint16_t kind, void* info) {
        if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(target);
    };
    TEvent event{};
    event.What = evCommand;
    event.Message.Command = cmSaveFileAs;
    // The command goes to the editor pane, not to the window, yet the window's title and frame
    // follow the new path.
    w->EditorPane->HandleEvent(event);
    EXPECT_EQ(ReadFile(target), "body");
    EXPECT_EQ(w->GetTitle(80), target);
    EXPECT_NE(Row(1).find("saved.txt"), std::string::npos);

    ClipboardEditor = w->EditorPane;
    const std::string clipFile = dir / "clip.txt";
    prompt.OnRecord = [&](uint16_t kind, void* info) {
        if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(clipFile);
    };
    // A clipboard can be saved to a file, but it takes no file path, so its title stays
    // "Clipboard".
    EXPECT_TRUE(w->EditorPane->SaveTextAs());
    EXPECT_EQ(ReadFile(clipFile), "body");
    EXPECT_TRUE(w->EditorPane->FilePath.Empty());
    EXPECT_EQ(w->GetTitle(80), "Clipboard");
}

TEST_F(EditorWindowTest, FirstFrameOfAFile) {
    WriteFile(dir / "f.txt", "first line\r\n\tsecond\r\nthird");
    // Window rows occupy screen rows 1 to 6. That leaves four text rows, 2 to 5, and 28 text
    // columns between the frame columns.
    OpenWindow(dir / "f.txt", TRect(0, 0, 30, 6));
    std::string desk;
    // 80 columns minus the 30-column window leaves 50 cells of desktop.
    for (int i = 0; i < 50; ++i) desk += "\u2592";  // the desktop's pattern right of the window
    // Row 0 is the bare application's empty top line; the frame's title row holds the
    // temporary path, so the rows below it are compared.
    EXPECT_NE(Row(1).find("\u2554\u2550[\u25A0] /tmp/"), std::string::npos) << Row(1);
    // CR LF line ends are not drawn, and each text row is padded with spaces to the full 28
    // columns.
    EXPECT_EQ(Row(2), "\u2551first line                  \u25B2" + desk);
    // The leading tab is drawn as spaces up to column 8, so "second" starts after eight spaces.
    EXPECT_EQ(Row(3), "\u2551        second              \u2593" + desk);
    EXPECT_EQ(Row(4), "\u2551third                       \u2593" + desk);
    EXPECT_EQ(Row(5), "\u2551                            \u25BC" + desk);
    // The bottom frame row carries the position indicator, reading 1:1 for the cursor at the start
    // of the text, followed by the horizontal scroll bar.
    EXPECT_EQ(Row(6),
              "\u255A\u2550\u2550\u2550\u2550\u2550\u2550 1:1 \u2550\u2550\u2550\u2550\u2550\u2550"
              "\u25C4\u25A0\u2592\u2592\u2592\u2592\u2592\u2592\u2592\u25BA\u2500\u2518" +
                  desk);
}

}  // namespace

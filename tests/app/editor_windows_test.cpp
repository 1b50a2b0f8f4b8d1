#include "app/editor_windows.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/app_commands.h"
#include "app/window_numbers.h"
#include "editor/editor_defs.h"
#include "editor/file_editor_view.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"

namespace {

using ::testing::HasSubstr;

class EditorWindowsTest : public TempDirAppTest {
  protected:
    void SetUp() override {
        TempDirAppTest::SetUp();
        StartInDir();
    }
    // The numbers of the desktop's editor windows, front to back (0 for none).
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (TView* v = TProgram::Desktop->First(); v; v = v->Next) {
            if (auto* w = dynamic_cast<AppEditWindow*>(v)) numbers.push_back(w->Number);
        }
        return numbers;
    }
    AppEditWindow* Front() { return dynamic_cast<AppEditWindow*>(TProgram::Desktop->Current); }
};

TEST_F(EditorWindowsTest, StartUpOpensOneUntitledWindow) {
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_THAT(Screen()[1], HasSubstr("Untitled"));
    EXPECT_TRUE(TView::CommandEnabled(cmTile));
}

TEST_F(EditorWindowsTest, NumbersOneToNineThenNoneAndTheLowestFreeIsReused) {
    for (int i = 0; i < 9; ++i) OpenEditor("", false);
    app->PumpEvents();
    // Ten windows: 1-9, then one without a number.
    std::vector<int> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_TRUE(WindowNumberPool->Empty());
    // Close window 4 (Alt+4 selects it, Alt+F3 closes it); the next window gets 4.
    Keys({kbAlt4});
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->Number, 4);
    Keys({kbAltF3});
    EXPECT_EQ(Numbers().size(), 9u);
    OpenEditor("", false);
    EXPECT_EQ(Front()->Number, 4);
}

TEST_F(EditorWindowsTest, OpeningANewNameCreatesAnEmptyFile) {
    OpenEditor("fresh.txt", false);
    struct stat info {};
    ASSERT_EQ(stat((dir_ + "/fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->EditorPane->FilePath.Get(), dir_ + "/fresh.txt");
}

TEST_F(EditorWindowsTest, ANameThatCannotBeCreatedIsReportedAndOpensNothing) {
    size_t before = Numbers().size();
    std::vector<std::string> seen;
    // The message box is modal; look at it, then let it end.
    {
        TerminalUser user(*terminal, [&] {
            if (seen.empty()) seen = Screen();
            return false;
        });
        OpenEditor("no/such/dir/x.txt", false);
    }
    EXPECT_EQ(Numbers().size(), before);
    ASSERT_FALSE(seen.empty());
    std::string all;
    for (const std::string& row : seen) all += row;
    EXPECT_THAT(all, HasSubstr("Error creating file"));
    EXPECT_THAT(all, HasSubstr("no/such/dir/x.txt."));
}

TEST_F(EditorWindowsTest, ListFileOpensEveryNamedFile) {
    std::string longName(100, 'n');
    std::ofstream(dir_ + "/a.txt") << "alpha";
    std::ofstream(dir_ + "/list") << "a.txt\r\n\nb.txt\n" << longName << "\n";
    OpenFileList(dir_ + "/list");
    app->PumpEvents();
    // The untitled start window, a.txt, b.txt (created empty) and the long name; the empty
    // line is skipped.
    EXPECT_EQ(Numbers().size(), 4u);
    struct stat info {};
    EXPECT_EQ(stat((dir_ + "/b.txt").c_str(), &info), 0);
    EXPECT_EQ(stat((dir_ + "/" + longName).c_str(), &info), 0);
}

// A list file that is not a regular file is refused at once: reading a pipe would wait for a
// writer that may never come.
TEST_F(EditorWindowsTest, ListFileThatIsNotARegularFileIsRefused) {
    ASSERT_EQ(mkfifo((dir_ + "/pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir_ + "/folder").c_str(), 0755), 0);
    for (const std::string& list : {dir_ + "/pipe", dir_ + "/folder", std::string("/dev/null")}) {
        SCOPED_TRACE(list);
        const size_t before = Numbers().size();
        std::string shown;
        {
            TerminalUser user(*terminal, [&] {
                if (shown.empty()) {
                    for (const std::string& row : Screen()) shown += row;
                }
                return false;
            });
            OpenFileList(list);
        }
        EXPECT_THAT(shown, HasSubstr("Error reading file"));
        EXPECT_THAT(shown, HasSubstr("regular file."));
        EXPECT_EQ(Numbers().size(), before);
    }
}

TEST_F(EditorWindowsTest, ClipboardWindowHasNoNumberAndOnlyHides) {
    ASSERT_NE(ClipWindow, nullptr);
    EXPECT_EQ(ClipboardEditor, ClipWindow->EditorPane);
    EXPECT_EQ(ClipWindow->Number, wnNoNumber);
    EXPECT_FALSE(ClipWindow->GetState(sfVisible));
    EXPECT_EQ(ClipWindow->GetBounds(), TRect(0, 13, 80, 23));
    // Type into the document, copy it, show the clipboard.
    Keys({'h', 'i', kbHome});
    terminal->PushKey(kbEnd, term::kbLeftShift);
    Keys({kbCtrlIns});
    Keys({});
    TEvent show;
    show.What = evCommand;
    show.Message.Command = cmShowClipboard;
    app->PutEvent(show);
    app->PumpEvents();
    EXPECT_TRUE(ClipWindow->GetState(sfVisible));
    EXPECT_EQ(TProgram::Desktop->Current, ClipWindow);
    EXPECT_THAT(Screen()[15], HasSubstr("hi"));
    // Alt+F3 hides it; its text stays.
    Keys({kbAltF3});
    EXPECT_FALSE(ClipWindow->GetState(sfVisible));
    EXPECT_NE(ClipWindow->Owner, nullptr);
    EXPECT_EQ(ClipWindow->EditorPane->TextLen, 2);
}

}  // namespace

// The desktop file: its layout byte for byte, saving and retrieving a working session, window
// numbers of restored windows, and what the user is told when the file is missing, foreign or a
// window refuses to close.
#include "app/desktop_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "accessories/month_view.h"
#include "app/accessory_commands.h"
#include "app/app_commands.h"
#include "app/help_contexts.h"
#include "app/shell_commands.h"
#include "app/window_numbers.h"
#include "editor/editor_types.h"
#include "framework/history/history_list.h"
#include "framework/streams/memory_stream.h"
#include "framework/views/frame.h"
#include "framework/views/view_types.h"
#include "tests/app/desktop_test_support.h"

namespace {

using desktop_test::DesktopTest;
using desktop_test::Find;
using desktop_test::ReadBytes;
using desktop_test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Little-endian bytes, written field by field as a reader of the layout would list them.
class Bytes {
  public:
    Bytes& U8(uint8_t v) {
        text_.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    Bytes& Raw(std::string_view bytes) {
        text_.append(bytes);
        return *this;
    }
    Bytes& Str(std::string_view text) { return U8(static_cast<uint8_t>(text.size())).Raw(text); }
    // The framework's view record.
    Bytes& View(TRect bounds, uint8_t grow, uint16_t help, uint16_t state, uint16_t options,
                uint16_t eventMask) {
        U16(bounds.a.x).U16(bounds.a.y).U16(bounds.b.x - bounds.a.x).U16(bounds.b.y - bounds.a.y);
        U16(0).U16(0);  // cursor
        U8(grow).U8(dmLimitLoY).U16(help).U16(state).U16(options).U16(eventMask);
        return *this;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

std::string Composed() {
    TMemoryStream s;
    EXPECT_TRUE(WriteDesktop(s));
    return std::string(s.Bytes().begin(), s.Bytes().end());
}

std::string ActivePaletteBytes() {
    const TPalette& palette = TProgram::Application->ActivePalette();
    return std::string(reinterpret_cast<const char*>(palette.Data()),
                       static_cast<size_t>(palette.Size()));
}

class DesktopFileTest : public DesktopTest {
  protected:
    // The desktop's windows, the clipboard left out (it stays hidden wherever it stands).
    std::vector<std::string> UserWindows() {
        std::vector<std::string> lines = Windows();
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("clipboard"); });
        return lines;
    }
    // How many plain editor windows (clipboards) the desktop holds.
    int Clipboards() {
        int count = 0;
        for (TView* view : TProgram::Desktop->SubViews()) {
            if (typeid(*view) == typeid(EditorWindow)) ++count;
        }
        return count;
    }
};

// A desktop with one calendar, a history entry and a remembered colour selection, against the
// layout written out field by field.
TEST_F(DesktopFileTest, LayoutOfASmallDesktopByteForByte) {
    CloseDesktopViews();
    ShowCalendar();
    auto* calendar = dynamic_cast<MonthWindow*>(TProgram::Desktop->Current);
    ASSERT_NE(calendar, nullptr);
    MonthView* month = Find<MonthView>(*calendar);
    month->ShownYear = 1999;
    month->ShownMonth = 7;
    HistoryAdd(10, "needle");
    ColorIndexes = TColorIndexes{3, {0, 1, 2, 3, 4, 5, 6}};

    Bytes expected;
    expected.Raw(std::string_view("KDX Editor Desktop File\x1A", 24));
    expected.U16(idMonthWindow)
        .View(TRect(1, 1, 23, 11), 0, hcCalendar, sfVisible | sfShadow,
              ofSelectable | ofTopSelect | ofBuffered, 0xFFFF)
        .U16(2);  // subviews, front-most first: the month, then the frame
    expected.U16(idMonthView)
        .View(TRect(1, 1, 21, 9), 0, 0, sfVisible, ofSelectable,
              evMouseDown | evKeyDown | evCommand | evMouseAuto)
        .U16(1999)
        .U16(7);
    expected.U16(idFrame).View(TRect(0, 0, 22, 10), gfGrowHiX | gfGrowHiY, 0, sfVisible, 0,
                               evMouseDown | evKeyDown | evCommand | evBroadcast | evMouseUp);
    expected.U16(1);  // current subview: the month
    expected.U8(wfMove | wfClose);
    expected.U16(1).U16(1).U16(23).U16(11);  // zoom rectangle
    expected.U16(0);                         // no window number
    expected.U16(wpCyanWindow);
    expected.U16(2);  // the frame
    expected.Str("Calendar");
    expected.U16(0);  // end of views
    expected.U8(135).Raw(ActivePaletteBytes());
    expected.U8(9).U8(3).U8(7).Raw(std::string("\0\1\2\3\4\5\6", 7));
    expected.U16(10).U8(0).U8(0).U8(10).Str("needle");

    EXPECT_EQ(Composed(), expected.Text());
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    EXPECT_EQ(ReadBytes(path_), expected.Text());
}

// A document window goes on the stream as type 10010 with the editor window's record
// unchanged, and the clipboard window is not written at all.
TEST_F(DesktopFileTest, DocumentWindowIsItsOwnTypeWithTheEditorWindowRecord) {
    CloseDesktopViews();
    AppEditWindow* window = OpenFile("a.txt", "alpha\r\nbeta\r\n");
    ASSERT_NE(window, nullptr);
    window->EditorPane->SelectRange(2, 9, false);
    ShowClipboard();
    std::string bytes = Composed();
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(uint8_t(bytes[24]) | uint8_t(bytes[25]) << 8, idAppEditWindow);

    bytes[24] = static_cast<char>(idEditorWindow);
    bytes[25] = 0;
    TMemoryStream in(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    in.Seek(24);
    std::unique_ptr<EditorWindow> plain = in.GetAs<EditorWindow>();
    ASSERT_NE(plain, nullptr);
    const EditorWindow& loaded = *plain;
    EXPECT_EQ(typeid(loaded), typeid(EditorWindow));
    EXPECT_EQ(plain->EditorPane->FilePath.Get(), dir_ + "/a.txt");
    EXPECT_EQ(plain->EditorPane->MarkStart, 2);
    EXPECT_EQ(plain->EditorPane->MarkEnd, 9);
    EXPECT_EQ(plain->EditorPane->CursorOfs, 9);
    EXPECT_EQ(plain->Number, 1);
    // The record ends where the next object starts: the null object, no clipboard after it.
    EXPECT_EQ(in.ReadU16(), 0);
    EXPECT_EQ(in.ReadU8(), 135);
}

// The working session of the issue: two editor windows (one scrolled, one with a selection), a
// calculator holding a number and two calendars on different months, a changed colour, the
// histories and the colour selection; everything is changed again and then retrieved.
TEST_F(DesktopFileTest, SavedSessionComesBackOnRetrieve) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "line " + std::to_string(i) + "\r\n";
    AppEditWindow* scrolled = OpenFile("long.txt", longText);
    scrolled->EditorPane->SelectRange(1500, 1500, false);
    scrolled->EditorPane->ScrollToCursor(true);
    AppEditWindow* selected = OpenFile("short.txt", "one two three\r\n");
    selected->EditorPane->SelectRange(4, 7, true);
    ShowCalculator();
    Keys({'4', '2'});
    ShowCalendar();
    Find<MonthView>(*static_cast<TGroup*>(TProgram::Desktop->Current))->PreviousMonth();
    ShowCalendar();
    Keys({kbAlt3});                                       // short.txt to the front
    TProgram::Application->ActivePalette().Set(2, 0x4E);  // the menu bar's normal text
    HistoryAdd(10, "needle");
    HistoryAdd(100, "short.txt");
    ColorIndexes = TColorIndexes{2, {1, 0, 0, 0, 0, 5, 0}};
    const std::vector<std::string> saved = UserWindows();
    ASSERT_EQ(saved.size(), 6u);
    ASSERT_THAT(saved[0], HasSubstr("edit 3 " + dir_ + "/short.txt cursor 4 mark 4-7"));
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    const std::string file = ReadBytes(path_);

    CloseAllWindows();
    ShowAsciiTable();
    OpenEditor("", false);
    TProgram::Application->ActivePalette().Set(2, 0x2A);
    HistoryAdd(10, "other");
    ColorIndexes.reset();
    EXPECT_TRUE(Command(cmRetrieveDesktop).empty());

    EXPECT_EQ(UserWindows(), saved);
    EXPECT_EQ(Clipboards(), 1);
    EXPECT_EQ(ClipboardEditor, ClipWindow->EditorPane);
    // The front window has the focus, and the scrolled editor shows its cursor's line.
    auto* front = Find<AppEditWindow>(*TProgram::Desktop);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(TProgram::Desktop->Current, front);
    EXPECT_THAT(Screen()[2], HasSubstr("one two three"));
    EXPECT_EQ(TProgram::Application->ActivePalette().At(2), 0x4E);
    Screen();
    EXPECT_EQ(terminal->Screen().At(0, 0).attr, 0x4E);  // the menu bar, redrawn
    EXPECT_EQ(HistoryCount(10), 1);
    EXPECT_EQ(HistoryStr(10, 0), "needle");
    EXPECT_EQ(HistoryStr(100, 0), "short.txt");
    ASSERT_TRUE(ColorIndexes.has_value());
    EXPECT_EQ(ColorIndexes->GroupIndex, 2);
    EXPECT_EQ(ColorIndexes->ColorIndex, (std::vector<uint8_t>{1, 0, 0, 0, 0, 5, 0}));
    for (TView* view : TProgram::Desktop->SubViews()) {
        auto* edit = dynamic_cast<AppEditWindow*>(view);
        if (edit == nullptr || edit->EditorPane->FilePath.Get() != dir_ + "/long.txt") continue;
        const FileEditorView& e = *edit->EditorPane;
        EXPECT_GT(e.CursorPos.y, e.Size.y);
        EXPECT_GE(e.CursorPos.y, e.ScrollPos.y);
        EXPECT_LT(e.CursorPos.y, e.ScrollPos.y + e.Size.y);
    }
    // Saving the restored session writes the same file again.
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    EXPECT_EQ(ReadBytes(path_), file);
}

// A restored window asks for the number it had: it gets it while it is free, else the lowest
// free one, and none when all nine are taken.
TEST_F(DesktopFileTest, RestoredWindowNumbers) {
    struct Case {
        std::vector<int16_t> taken;
        int16_t stored;
        int16_t expected;
    };
    const std::vector<Case> cases = {
        {{}, 4, 4},
        {{4}, 4, 1},
        {{1, 2}, 0, 3},
        {{1, 2, 3}, 42, 4},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 0},
    };
    CloseDesktopViews();
    WriteBytes(dir_ + "/n.txt", "text");
    AppEditWindow original(TRect(0, 0, 40, 10), dir_ + "/n.txt", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        original.Number = c.stored;
        TMemoryStream out;
        out.Put(&original);
        original.Number = 0;
        for (int16_t n : c.taken) ASSERT_EQ(TakeWindowNumberPreferring(n), n);
        {
            TMemoryStream in(out.Bytes());
            std::unique_ptr<AppEditWindow> loaded = in.GetAs<AppEditWindow>();
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->Number, c.expected);
        }
        for (int16_t n : c.taken) ReturnWindowNumber(n);
        EXPECT_EQ(WindowNumberPool->Count(), 9);
    }
}

TEST_F(DesktopFileTest, RetrieveAnsweredCancelByAModifiedEditorChangesNothing) {
    ShowCalendar();
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    CloseAllWindows();
    AppEditWindow* window = OpenFile("m.txt", "text");
    Keys({'x'});
    ASSERT_TRUE(window->EditorPane->Dirty);
    TProgram::Application->ActivePalette().Set(1, 0x2A);
    HistoryAdd(10, "kept");
    const std::vector<std::string> before = Windows();

    std::vector<std::string> asked = Command(cmRetrieveDesktop, kbEsc);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("m.txt"));
    EXPECT_EQ(Windows(), before);
    EXPECT_TRUE(window->EditorPane->Dirty);
    EXPECT_EQ(TProgram::Application->ActivePalette().At(1), 0x2A);
    EXPECT_EQ(HistoryStr(10, 0), "kept");

    // Answered No, the changes are dropped and the saved desktop comes back.
    asked = Command(cmRetrieveDesktop, 'n');
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(UserWindows(), ElementsAre(HasSubstr("calendar"), HasSubstr("edit 1 Untitled")));
    EXPECT_EQ(ReadBytes(dir_ + "/m.txt"), "text");
}

TEST_F(DesktopFileTest, AnotherSignatureIsRefusedAndNothingCloses) {
    const std::vector<std::string> before = Windows();
    for (const std::string& bytes :
         {std::string("KDX Editor Desktop Fil\x1A\x1A", 24) + std::string(200, '\0'),
          std::string("short"), std::string()}) {
        WriteBytes(path_, bytes);
        std::vector<std::string> shown = Command(cmRetrieveDesktop);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_THAT(shown[0], HasSubstr("Error: Invalid Desktop file."));
        EXPECT_EQ(Windows(), before);
    }
}

// With no desktop file found at start-up, Retrieve says so and Save writes nothing and says
// nothing. A desktop file that is not a regular file is not opened (a pipe would block).
TEST_F(DesktopFileTest, NoDesktopFile) {
    DesktopPath.clear();
    std::vector<std::string> shown = Command(cmRetrieveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Could not open desktop file"));
    EXPECT_TRUE(Command(cmSaveDesktop).empty());
    EXPECT_EQ(desktop_test::Names(dir_), std::vector<std::string>{});

    ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
    DesktopPath = path_;
    shown = Command(cmRetrieveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Could not open desktop file"));
}

// Low on memory, Retrieve says so and reads nothing; Save writes nothing and says nothing.
TEST_F(DesktopFileTest, LowMemory) {
    ShowCalendar();
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    const std::string saved = ReadBytes(path_);
    CloseAllWindows();
    OpenEditor("", false);
    const std::vector<std::string> before = Windows();
    TProgram::SimulateLowMemory = true;
    std::vector<std::string> shown = Command(cmRetrieveDesktop);
    EXPECT_TRUE(Command(cmSaveDesktop).empty());
    TProgram::SimulateLowMemory = false;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Not enough memory available to"));
    EXPECT_EQ(Windows(), before);
    EXPECT_EQ(ReadBytes(path_), saved);
}

// The desktop path is kept as the search built it: a bare name follows the current directory.
TEST_F(DesktopFileTest, BareDesktopPathFollowsTheCurrentDirectory) {
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0755), 0);
    DesktopPath = "KDXEDIT.DSK";
    ASSERT_EQ(chdir((dir_ + "/sub").c_str()), 0);
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    EXPECT_EQ(ReadBytes(dir_ + "/sub/KDXEDIT.DSK").substr(0, 24), std::string(DesktopSignature));
    EXPECT_EQ(desktop_test::Names(dir_ + "/sub"), std::vector<std::string>{"KDXEDIT.DSK"});
}

// A window whose file has gone is reported by its editor and left out; the others come back.
TEST_F(DesktopFileTest, WindowWhoseFileHasGoneIsLeftOut) {
    CloseDesktopViews();
    OpenFile("kept.txt", "kept");
    OpenFile("gone.txt", "gone");
    ShowCalendar();
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    ASSERT_EQ(unlink((dir_ + "/gone.txt").c_str()), 0);
    std::vector<std::string> shown = Command(cmRetrieveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("gone.txt"));
    EXPECT_THAT(UserWindows(),
                ElementsAre(HasSubstr("calendar"), HasSubstr("edit 1 " + dir_ + "/kept.txt")));
}

// A plain editor window in a file is the clipboard of the run that wrote it: retrieving never
// makes a second one.
TEST_F(DesktopFileTest, StoredClipboardWindowIsNotRestored) {
    CloseDesktopViews();
    TMemoryStream s;
    s.Write(DesktopSignature.data(), DesktopSignature.size());
    EditorWindow clipboard(TRect(0, 13, 80, 23), "", 0);
    clipboard.Hide();
    s.Put(&clipboard);
    MonthWindow calendar;
    s.Put(&calendar);
    s.Put(nullptr);
    s.WriteU8(0);
    s.WriteU8(0);
    s.WriteU16(0);
    WriteBytes(path_, std::string(s.Bytes().begin(), s.Bytes().end()));
    EXPECT_TRUE(Command(cmRetrieveDesktop).empty());
    EXPECT_EQ(Clipboards(), 1);
    EXPECT_THAT(UserWindows(), ElementsAre(HasSubstr("calendar")));
}

// Start-up reads the desktop file found in the home directory.
TEST_F(DesktopFileTest, DesktopFoundAtStartUpIsRestored) {
    CloseDesktopViews();
    ShowCalendar();
    OpenFile("doc.txt", "document");
    TProgram::Application->ActivePalette().Set(1, 0x4E);
    HistoryAdd(100, "doc.txt");
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    app.reset();
    ClearHistory();

    // Started elsewhere, the file is found through the home directory.
    ASSERT_EQ(mkdir((dir_ + "/elsewhere").c_str(), 0755), 0);
    ASSERT_EQ(chdir((dir_ + "/elsewhere").c_str()), 0);
    Start({dir_ + "/", "NUL", "", "", "Y"});
    EXPECT_EQ(DesktopPath, dir_ + "/KDXEDIT.DSK");
    // The restored windows, then the untitled window of the empty start file, cascaded.
    std::vector<std::string> windows = UserWindows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_THAT(windows[0], HasSubstr("edit 2 Untitled"));
    EXPECT_THAT(windows[1], HasSubstr("edit 1 " + dir_ + "/doc.txt"));
    EXPECT_THAT(windows[2], HasSubstr("calendar"));
    EXPECT_EQ(TProgram::Application->ActivePalette().At(1), 0x4E);
    EXPECT_EQ(HistoryStr(100, 0), "doc.txt");
}

}  // namespace

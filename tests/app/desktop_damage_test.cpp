// Damaged desktop files and failed saves: the reader stays inside the file's bytes and tells the
// user once, keeping what it read as far as the damage; a save that fails leaves the old file as
// it was.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "accessories/month_view.h"
#include "app/accessory_commands.h"
#include "app/app_commands.h"
#include "app/shell_commands.h"
#include "framework/history/history_stream.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/stream_types.h"
#include "framework/views/view_types.h"
#include "tests/app/desktop_test_support.h"
#include "tests/editor/privileged_support.h"

namespace {

using desktop_test::DesktopTest;
using desktop_test::ReadBytes;
using desktop_test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr uint8_t kSavedColor = 0x4E;
constexpr uint8_t kColorBefore = 0x11;

void PutU16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// A good desktop file and where each of its parts starts.
struct GoodFile {
    std::string bytes;
    size_t calendar = 0;  // the first view, a calendar
    size_t editor = 0;    // the second view, an editor window
    size_t end = 0;       // the null object
    size_t palette = 0;
    size_t colors = 0;
    size_t history = 0;
};

class DesktopDamageTest : public DesktopTest {
  protected:
    // Writes the parts of a desktop with a calendar and an editor window, a changed colour, a
    // colour selection and a history entry, noting where each part starts.
    GoodFile MakeGoodFile() {
        CloseDesktopViews();
        OpenFile("doc.txt", "document");
        ShowCalendar();
        TProgram::Application->ActivePalette().Set(1, kSavedColor);
        ColorIndexes = TColorIndexes{1, {0, 0, 0, 0, 0, 0, 0}};
        HistoryAdd(10, "saved");
        GoodFile file;
        TMemoryStream s;
        s.Write(DesktopSignature.data(), DesktopSignature.size());
        std::vector<TView*> views = TProgram::Desktop->SubViews();
        file.calendar = s.Bytes().size();
        s.Put(views[0]);
        file.editor = s.Bytes().size();
        s.Put(views[1]);
        file.end = s.Bytes().size();
        s.Put(nullptr);
        file.palette = s.Bytes().size();
        const TPalette& palette = TProgram::Application->ActivePalette();
        s.WriteStr(std::string_view(reinterpret_cast<const char*>(palette.Data()), 135));
        file.colors = s.Bytes().size();
        StoreIndexes(s);
        file.history = s.Bytes().size();
        StoreHistory(s);
        EXPECT_TRUE(s.Ok());
        file.bytes.assign(s.Bytes().begin(), s.Bytes().end());

        // What the program holds before it reads the file.
        CloseDesktopViews();
        OpenEditor("", false);
        TProgram::Application->ActivePalette().Set(1, kColorBefore);
        ColorIndexes.reset();
        ClearHistory();
        HistoryAdd(10, "before");
        return file;
    }
    // The kinds of the user windows, front to back.
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const std::string& line : Windows()) {
            if (!line.starts_with("clipboard")) kinds.push_back(line.substr(0, line.find(' ')));
        }
        return kinds;
    }
};

TEST_F(DesktopDamageTest, GoodFileIsReadWhole) {
    GoodFile file = MakeGoodFile();
    WriteBytes(path_, file.bytes);
    EXPECT_TRUE(Command(cmRetrieveDesktop).empty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"calendar", "edit"}));
    EXPECT_EQ(TProgram::Application->ActivePalette().At(1), kSavedColor);
    EXPECT_TRUE(ColorIndexes.has_value());
    EXPECT_EQ(HistoryStr(10, 0), "saved");
}

// Every damaged file says "Error reading desktop file" once; the views read before the damage
// stay, the palette and colour selection change only when read whole before it, and the history
// lists end up empty.
TEST_F(DesktopDamageTest, DamagedFiles) {
    struct Case {
        const char* what;
        std::function<void(GoodFile&)> damage;
        std::vector<std::string> kinds;
        bool palette;
        bool colors;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> calendar{"calendar"};
    const std::vector<std::string> both{"calendar", "edit"};
    auto cutAt = [](size_t GoodFile::*part, size_t plus) {
        return [part, plus](GoodFile& f) { f.bytes.resize(f.*part + plus); };
    };
    const std::vector<Case> cases = {
        {"cut inside the first view", cutAt(&GoodFile::calendar, 5), none, false, false},
        {"cut inside a subview", cutAt(&GoodFile::calendar, 40), none, false, false},
        {"cut before the second view", cutAt(&GoodFile::editor, 0), calendar, false, false},
        {"cut inside the second view", cutAt(&GoodFile::editor, 100), calendar, false, false},
        {"cut inside the null object", cutAt(&GoodFile::end, 1), both, false, false},
        {"cut before the palette", cutAt(&GoodFile::palette, 0), both, false, false},
        {"cut inside the palette", cutAt(&GoodFile::palette, 60), both, false, false},
        {"cut inside the colour selection", cutAt(&GoodFile::colors, 4), both, true, false},
        {"cut inside the history count", cutAt(&GoodFile::history, 1), both, true, true},
        {"cut inside the history", cutAt(&GoodFile::history, 5), both, true, true},
        {"palette length 200", [](GoodFile& f) { f.bytes[f.palette] = static_cast<char>(200); },
         both, false, false},
        {"history count 5000, every byte there",
         [](GoodFile& f) {
             f.bytes.resize(f.history);
             f.bytes += std::string("\x88\x13", 2) + std::string(5000, '\0');
         },
         both, true, true},
        {"unknown type id", [](GoodFile& f) { PutU16(f.bytes, f.calendar, 999); }, none, false,
         false},
        {"a subview of unknown type", [](GoodFile& f) { PutU16(f.bytes, f.calendar + 26, 999); },
         none, false, false},
        {"a view that is not a window", [](GoodFile& f) { PutU16(f.bytes, f.calendar, idView); },
         none, false, false},
        {"a type that is not a view",
         [](GoodFile& f) { PutU16(f.bytes, f.editor, idStringCollection); }, calendar, false,
         false},
        {"subview count without the bytes",
         [](GoodFile& f) { PutU16(f.bytes, f.calendar + 24, 60000); }, none, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoodFile file = MakeGoodFile();
        c.damage(file);
        WriteBytes(path_, file.bytes);
        std::vector<std::string> shown = Command(cmRetrieveDesktop);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_THAT(shown[0], HasSubstr("Error reading desktop file"));
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(TProgram::Application->ActivePalette().At(1),
                  c.palette ? kSavedColor : kColorBefore);
        EXPECT_EQ(ColorIndexes.has_value(), c.colors);
        EXPECT_EQ(HistoryCount(10), 0);
    }
}

// Views nested deeper than the framework reads are refused, however many bytes they take.
TEST_F(DesktopDamageTest, NestingTooDeep) {
    TMemoryStream s;
    s.Write(DesktopSignature.data(), DesktopSignature.size());
    for (int depth = 0; depth < 200; ++depth) {
        s.WriteU16(idGroup);
        TView view(TRect(0, 0, 10, 10));
        view.Store(s);
        s.WriteU16(1);  // one subview: the next group
    }
    WriteBytes(path_, std::string(s.Bytes().begin(), s.Bytes().end()));
    std::vector<std::string> shown = Command(cmRetrieveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Error reading desktop file"));
    EXPECT_TRUE(Kinds().empty());
}

// A reference past the end of its group resolves to none: the window comes back without it and
// still works.
TEST_F(DesktopDamageTest, ReferencePastItsGroup) {
    GoodFile file = MakeGoodFile();
    // The calendar's record ends with the frame reference and the title "Calendar"; the current
    // subview's reference comes before the window's flags, zoom rectangle, number and palette.
    const size_t frameRef = file.editor - 9 - 2;
    const size_t currentRef = frameRef - 2 - 2 - 8 - 1 - 2;
    PutU16(file.bytes, frameRef, 99);
    PutU16(file.bytes, currentRef, 77);
    WriteBytes(path_, file.bytes);
    EXPECT_TRUE(Command(cmRetrieveDesktop).empty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"calendar", "edit"}));
    auto* calendar = dynamic_cast<MonthWindow*>(TProgram::Desktop->Current);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Frame, nullptr);
    EXPECT_THAT(Screen()[4], HasSubstr("Su Mo Tu We Th Fr Sa"));
    Keys({kbAltF3});
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"edit"}));
}

// A save that fails says so, removes its temporary file and leaves the old desktop file as it
// was, byte for byte.
TEST_F(DesktopDamageTest, FailedSaveLeavesTheOldFile) {
    // A view of a kind the file cannot hold.
    class Unstorable : public TWindow {
      public:
        Unstorable() : TWindow(TRect(0, 0, 20, 5), "x", 0) {}
    };
    const std::string old = "the old desktop file";
    WriteBytes(path_, old);
    TProgram::Desktop->Insert(std::make_unique<Unstorable>());
    std::vector<std::string> shown = Command(cmSaveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Could not create KDXEDIT.DSK."));
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(desktop_test::Names(dir_), std::vector<std::string>{"KDXEDIT.DSK"});

    // A directory that cannot take the new file.
    DesktopPath = dir_ + "/no/such/KDXEDIT.DSK";
    CloseDesktopViews();
    shown = Command(cmSaveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Could not create KDXEDIT.DSK."));
}

// The file system fills up while the new file is written: the old file stays whole.
TEST_F(DesktopDamageTest, FullFileSystemLeavesTheOldFile) {
    const std::string small = dir_ + "/small";
    ASSERT_EQ(mkdir(small.c_str(), 0755), 0);
    editor_test::SmallTmpfs tmpfs(small, 64 * 1024);
    if (!tmpfs.Mounted()) GTEST_SKIP() << "a small tmpfs needs root";
    DesktopPath = small + "/KDXEDIT.DSK";
    ShowCalendar();
    ASSERT_TRUE(Command(cmSaveDesktop).empty());
    const std::string old = ReadBytes(DesktopPath);
    ASSERT_EQ(old.substr(0, 24), std::string(DesktopSignature));
    ShowCalendar();
    editor_test::FillUp(small + "/filler");
    std::vector<std::string> shown = Command(cmSaveDesktop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Could not create KDXEDIT.DSK."));
    EXPECT_EQ(ReadBytes(DesktopPath), old);
    EXPECT_EQ(desktop_test::Names(small), (std::vector<std::string>{"KDXEDIT.DSK", "filler"}));
}

}  // namespace

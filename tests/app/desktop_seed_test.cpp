// The desktop reader's fuzz corpus holds real desktop files written by the program's own desktop
// writer. Run with KDX_WRITE_DESKTOP_SEEDS set to a directory, this test writes them there
// (tests/fuzz/corpus/fuzz_desktop_file is where the fuzz target finds them); every run checks
// that each kept seed is still a sound desktop file for the reader of today.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/accessory_commands.h"
#include "app/app_commands.h"
#include "app/shell_commands.h"
#include "framework/streams/memory_stream.h"
#include "tests/app/desktop_test_support.h"

namespace {

using desktop_test::DesktopTest;
using desktop_test::ReadBytes;
using desktop_test::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kCorpus = std::string(KDX_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_desktop_file";

class DesktopSeedTest : public DesktopTest {
  protected:
    struct Seed {
        const char* name;
        std::function<void()> arrange;
    };
    void WriteSeeds(const std::string& into) {
        const std::vector<Seed> seeds = {
            {"empty", [] {}},
            {"accessories",
             [this] {
                 ShowCalculator();
                 Keys({'1', '2', '+', '3'});
                 ShowCalendar();
                 ShowCalendar();
                 Keys({'+'});
                 ShowAsciiTable();
                 Keys({'A'});
                 ColorIndexes = TColorIndexes{4, {1, 2, 3, 0, 5, 6, 1}};
             }},
            {"documents",
             [this] {
                 OpenEditor("", false);
                 AppEditWindow* named = OpenFile("notes.txt", "notes\r\n");
                 named->EditorPane->SelectRange(1, 4, true);
                 named->EditorPane->FilePath.Set("/nonexistent-kdx-seed/notes.txt");
                 TProgram::Application->ActivePalette().Set(1, 0x4E);
                 HistoryAdd(10, "find");
                 HistoryAdd(11, "replace");
                 HistoryAdd(100, "notes.txt");
                 HistoryAdd(101, "/tmp");
             }},
        };
        for (const Seed& seed : seeds) {
            CloseDesktopViews();
            ColorIndexes.reset();
            ClearHistory();
            seed.arrange();
            TMemoryStream s;
            ASSERT_TRUE(WriteDesktop(s));
            WriteBytes(into + "/" + seed.name, std::string(s.Bytes().begin(), s.Bytes().end()));
        }
    }
};

TEST_F(DesktopSeedTest, SeedsAreSoundDesktopFiles) {
    if (const char* into = std::getenv("KDX_WRITE_DESKTOP_SEEDS")) WriteSeeds(into);
    const std::vector<std::string> names = desktop_test::Names(kCorpus);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(kCorpus + "/" + name);
        WriteBytes(path_, bytes);
        for (const std::string& shown : Command(cmRetrieveDesktop)) {
            // A document's file may be missing here; its editor says so. The file is sound.
            EXPECT_THAT(shown, Not(HasSubstr("desktop file")));
            EXPECT_THAT(shown, Not(HasSubstr("Desktop file")));
        }
    }
}

}  // namespace

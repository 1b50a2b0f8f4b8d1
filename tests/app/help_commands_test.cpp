#include "app/help_commands.h"

#include <fstream>

#include "app/app_commands.h"
#include "app/app_state.h"
#include "app/help_contexts.h"
#include "framework/views/desktop.h"
#include "help/help_window.h"
#include "tests/app/app_test_support.h"
#include "tests/help/help_test_support.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

PageSpec Page(const std::string& text) {
    return {{{text, true}}, {}};
}

class HelpCommandsTest : public TempDirAppTest {
  protected:
    // A help file in the home directory with one page for each of these contexts.
    void WriteHelp() {
        const std::vector<uint8_t> bytes = WriteHelpFile({
            {{0}, Page("Contents page")},
            {{hcSystemMenu}, Page("System page")},
            {{hcFileMenu}, Page("File menu page")},
            {{hcCalculator}, Page("Calculator page")},
            {{hcOpenFile}, Page("Open page")},
            {{hcRefTessel}, Page("Tessel page")},
            {{hcRefHypertessel}, Page("Hypertessel page")},
        });
        std::ofstream(dir_ + "/KDXHELP.HLP", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    int HelpWindows() {
        int count = 0;
        for (TView* v = app->First(); v; v = v->Next) {
            if (dynamic_cast<HelpBrowserWindow*>(v)) ++count;
        }
        return count;
    }
    // Types keys; at each stall inside a modal view, records the screen and the number of help
    // windows, then types the next keys of `then` (one batch per stall) or ends.
    struct Stall {
        std::vector<std::string> screen;
        int helpWindows;
    };
    std::vector<Stall> Type(std::initializer_list<uint16_t> keys,
                            std::vector<std::vector<uint16_t>> then = {}) {
        std::vector<Stall> stalls;
        Keys(keys, [&] {
            stalls.push_back({Screen(), HelpWindows()});
            if (stalls.size() > then.size()) return false;
            for (uint16_t key : then[stalls.size() - 1]) terminal->PushKey(key);
            return true;
        });
        return stalls;
    }
    void Command(uint16_t command) {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        app->PutEvent(event);
    }
};

TEST_F(HelpCommandsTest, F1InAnEditorWindowShowsTheDesktopsPage) {
    WriteHelp();
    StartInDir();
    std::vector<Stall> stalls = Type({kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr(" Help ")));
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Contents page")));
    EXPECT_EQ(stalls[0].helpWindows, 1);
    EXPECT_EQ(HelpWindows(), 0);
    EXPECT_FALSE(ContextHelpBusy);
}

TEST_F(HelpCommandsTest, F1OnAnOpenMenuItemAndBackToTheMenu) {
    WriteHelp();
    StartInDir();
    // File menu, New highlighted, Down to Open, F1; Esc closes help, the menu stays open.
    std::vector<Stall> stalls = Type({kbAltF, kbDown, kbF1}, {{kbEsc}});
    ASSERT_EQ(stalls.size(), 2u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Open page")));
    EXPECT_THAT(stalls[1].screen, Not(Contains(HasSubstr("Open page"))));
    EXPECT_THAT(stalls[1].screen, Contains(HasSubstr("Change Directory")));
    EXPECT_THAT(stalls[1].screen, Contains(HasSubstr("Open an existing file")));
}

TEST_F(HelpCommandsTest, F1OnAHighlightedMenuTitle) {
    WriteHelp();
    StartInDir();
    // F10 highlights the first title of the bar; Right moves to File.
    std::vector<Stall> stalls = Type({kbF10, kbF1}, {{kbEsc, kbRight, kbF1}});
    ASSERT_EQ(stalls.size(), 2u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("System page")));
    EXPECT_THAT(stalls[1].screen, Contains(HasSubstr("File menu page")));
}

TEST_F(HelpCommandsTest, ReferenceCommandsSetTheDesktopsPage) {
    WriteHelp();
    StartInDir();
    Command(cmRefTessel);
    std::vector<Stall> stalls = Type({}, {});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Tessel page")));
    EXPECT_EQ(TProgram::Desktop->HelpCtx, hcRefTessel);
    EXPECT_FALSE(ReferenceHelpBusy);
    // The desktop keeps the context: F1 in the editor window shows the same page.
    stalls = Type({kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Tessel page")));
    // The Reference menu's items carry the menu's context; the page is the command's.
    stalls = Type({kbAltR, kbDown, kbEnter});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Hypertessel page")));
}

TEST_F(HelpCommandsTest, AnAccessoryInFrontShowsItsOwnPage) {
    WriteHelp();
    StartInDir();
    Command(cmCalculator);
    std::vector<Stall> stalls = Type({kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Calculator page")));
    Command(cmRefTessel);
    stalls = Type({});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Calculator page")));
    EXPECT_EQ(TProgram::Desktop->HelpCtx, hcRefTessel);
}

TEST_F(HelpCommandsTest, F1InsideAHelpWindow) {
    WriteHelp();
    StartInDir();
    // Opened by F1: a second F1 does nothing.
    std::vector<Stall> stalls = Type({kbF1, kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_EQ(stalls[0].helpWindows, 1);
    // Opened from the Reference menu: F1 opens a second window on the contents (context 0,
    // the help window having none), and Esc goes back to the first.
    Command(cmRefTessel);
    stalls = Type({}, {{kbF1}, {kbEsc}});
    ASSERT_EQ(stalls.size(), 3u);
    EXPECT_EQ(stalls[0].helpWindows, 1);
    EXPECT_EQ(stalls[1].helpWindows, 2);
    EXPECT_THAT(stalls[1].screen, Contains(HasSubstr("Contents page")));
    EXPECT_EQ(stalls[2].helpWindows, 1);
    EXPECT_THAT(stalls[2].screen, Contains(HasSubstr("Tessel page")));
}

TEST_F(HelpCommandsTest, MissingOrForeignHelpFile) {
    StartInDir();
    std::vector<Stall> stalls = Type({kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("Could not open help file.")));
    EXPECT_EQ(stalls[0].helpWindows, 0);

    // A file that is not a help file: no message, and every page is the no-help page.
    std::ofstream(dir_ + "/KDXHELP.HLP") << "just some notes\n";
    stalls = Type({kbF1});
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_THAT(stalls[0].screen, Not(Contains(HasSubstr("Could not open help file."))));
    EXPECT_THAT(stalls[0].screen, Contains(HasSubstr("No help available in this context.")));
    std::ifstream notes(dir_ + "/KDXHELP.HLP");
    std::string text;
    std::getline(notes, text);
    EXPECT_EQ(text, "just some notes");
}

TEST_F(HelpCommandsTest, HelpFileIsTheHomeDirectoryFollowedByItsName) {
    StartInDir();
    EXPECT_EQ(HelpFilePath(), dir_ + "/KDXHELP.HLP");
}

}  // namespace

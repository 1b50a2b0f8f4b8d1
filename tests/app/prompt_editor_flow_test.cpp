// The prompts as the editor meets them: an editor window on the real application, with the
// application's prompt hook installed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/editor_prompt.h"
#include "editor/editor_defs.h"
#include "editor/editor_window.h"
#include "editor/file_editor_view.h"
#include "editor/search.h"
#include "framework/views/desktop.h"
#include "tests/app/prompt_test_support.h"

namespace {

class PromptFlowTest : public PromptTest {
  protected:
    // The application's prompt hook makes the editor's questions appear as real boxes on screen;
    // the options and the search and replace texts are reset because they are shared state that
    // the find test checks exactly.
    void SetUp() override {
        PromptTest::SetUp();
        EditorPromptHook = AppEditorPrompt;
        EditorOptions = eoBackups | eoPromptReplace;
        SearchText.clear();
        ReplaceText.clear();
        // The process id keeps this directory apart from that of another test process running at
        // the same time.
        dir = std::filesystem::temp_directory_path() /
              ("kdx_prompt_flow_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        PromptTest::TearDown();
        // NoPrompt is put back so that later tests do not reach the application's hook.
        EditorPromptHook = NoPrompt;
        std::filesystem::remove_all(dir);
    }
    EditorWindow* OpenWindow(const std::string& fileName) {
        // The window is kept in `window` so that WindowOpen and the checks on EditorPane can find
        // it after the keys have run.
        window = static_cast<EditorWindow*>(
            app->InsertWindow(std::make_unique<EditorWindow>(TRect(0, 0, 60, 12), fileName, 1)));
        EXPECT_NE(window, nullptr);
        return window;
    }
    bool WindowOpen() {
        // A close that went through removes the window from the desktop, so this is false after a
        // completed close.
        return TProgram::Desktop->FirstThat([&](TView* v) { return v == window; }) != nullptr;
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    EditorWindow* window = nullptr;
};

TEST_F(PromptFlowTest, ClosingAModifiedUntitledWindowAsksThenSavesAs) {
    OpenWindow("");
    Type("hello");
    const std::string target = (dir / "saved.txt").string();
    // The callback runs once at each stall inside a modal view: step 0 answers the question, step
    // 1 fills the file dialog, and any later stall ends the keys.
    Keys({kbAltF3}, [&, step = 0]() mutable {
        switch (step++) {
            case 0:
                EXPECT_TRUE(ShowsWrapped("Save untitled file?"));
                Press('y');
                return true;
            case 1:
                EXPECT_TRUE(Shows(" Save file as "));
                Type(target);
                Press(kbEnter);
                return true;
            default:
                return false;
        }
    });
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(FileText(target), "hello");
}

TEST_F(PromptFlowTest, ClosingAModifiedFileAsksWithItsFullName) {
    const std::filesystem::path file = dir / "a.txt";
    std::ofstream(file) << "text";
    OpenWindow(file.string());
    Type("x");
    bool asked = false;
    Keys({kbAltF3}, [&] {
        // Only the first stall is answered; returning false at the next one ends the keys.
        if (asked) return false;
        asked = true;
        EXPECT_TRUE(ShowsWrapped(file.string() + " has been modified. Save?"));
        Press(kbEsc);
        return true;
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(WindowOpen()) << "cancelling keeps the window";
    EXPECT_EQ(FileText(file), "text");
}

// F2 on a file that someone else changed since it was read: No keeps their version (and the
// window modified), Yes writes ours.
TEST_F(PromptFlowTest, SavingAFileChangedOnDiskAsksFirst) {
    const std::filesystem::path file = dir / "shared.txt";
    std::ofstream(file) << "text";
    OpenWindow(file.string());
    Type("x");
    // Rewriting the file after the window read it is what makes F2 see a change on disk.
    std::ofstream(file) << "their text";
    // 'n' comes first: it leaves their text on disk and the window still modified, so the second
    // F2 asks again, and 'y' then writes "x" in front of the text read at the start.
    for (const char answer : {'n', 'y'}) {
        SCOPED_TRACE(answer);
        bool asked = false;
        Keys({kbF2}, [&] {
            if (asked) return false;
            asked = true;
            // The full name is longer than the box is wide, so it is broken inside a word.
            EXPECT_TRUE(Shows(" " + dir.string().substr(0, 20)));
            EXPECT_TRUE(ShowsWrapped("has changed on disk. Overwrite?"));
            EXPECT_TRUE(Shows(" Warning "));
            Press(static_cast<uint8_t>(answer));
            return true;
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(FileText(file), answer == 'y' ? "xtext" : "their text");
        EXPECT_EQ(window->EditorPane->Dirty, answer == 'n');
    }
}

TEST_F(PromptFlowTest, FindAndReplaceThroughTheEditor) {
    OpenWindow("");
    Type("one two one");
    Press(kbCtrlQ);
    // Searching from the start makes the first "one" the first occurrence asked about.
    Press('R');  // to the start of the text
    std::vector<int> questionRows;
    // step++ yields the old value, so in case 1 step is already 2 and the first question gets 'y',
    // while in case 2 it is 3 and the second gets 'n'; this gives "1 two one".
    Keys({kbCtrlQ, 'A'}, [&, step = 0]() mutable {
        switch (step++) {
            case 0:
                EXPECT_TRUE(Shows(" Search And Replace Text "));
                Type("one");
                Press(kbAltN);
                Type("1");
                Press(kbAltR);
                Press(kbEnter);
                return true;
            case 1:
            case 2:
                questionRows = RowsWith("Replace This Occurence?");
                Press(step == 2 ? 'y' : 'n');
                return true;
            default:
                return false;
        }
    });
    // The text is on screen line 2, so the question sits low, on lines 15-21.
    EXPECT_EQ(questionRows, std::vector<int>{17});
    EXPECT_EQ(SearchText, "one");
    EXPECT_EQ(ReplaceText, "1");
    // The flags set by the dialog stay in the options after the replace ends.
    EXPECT_EQ(EditorOptions, eoBackups | eoPromptReplace | eoReplaceAll | eoReplacing);
    EXPECT_THAT(Row(2), ::testing::HasSubstr("1 two one "));
}

}  // namespace

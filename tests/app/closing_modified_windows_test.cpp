// Quitting (Alt+X) and Close All with several modified windows: each window asks in turn while
// its question box sits in the same desktop that is being walked, and the answers are kept.
// The build with AddressSanitizer runs these too, where a walk over a changing list would show.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/editor_windows.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"

namespace {

enum class Way { kQuit, kCloseAll };

struct Case {
    int windows;
    Way way;
    char answer;  // 'y' saves each file, 'n' drops each change
};

class ClosingModifiedWindows : public TempDirAppTest {
  protected:
    std::string FileName(int i) { return dir_ + "/file" + std::to_string(i) + ".txt"; }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int EditorWindowCount() {
        int count = 0;
        for (TView* v : TProgram::Desktop->SubViews()) {
            if (dynamic_cast<AppEditWindow*>(v)) ++count;
        }
        return count;
    }
    // Opens the files and types an "x" into each; the last one opened is in front, the others
    // modified behind it.
    void OpenModified(int windows) {
        for (int i = 1; i <= windows; ++i) {
            std::ofstream(FileName(i)) << "line\n";
            OpenEditor(FileName(i), false);
            Keys({'x'});
        }
    }
    // Gives the command and answers the n-th question (from 1) with keyFor(n); answers how many
    // were asked.
    int Answer(Way way, const std::function<uint16_t(int)>& keyFor) {
        int asked = 0;
        auto answerEach = [&] {
            if (Joined(Screen()).find("Save?") == std::string::npos) return false;
            terminal->PushKey(keyFor(++asked));
            return true;
        };
        if (way == Way::kQuit) {
            Keys({kbAltX}, answerEach);
        } else {
            TEvent event;
            event.What = evCommand;
            event.Message.Command = cmCloseAll;
            app->PutEvent(event);
            Run(answerEach);
        }
        return asked;
    }
    static std::string Joined(const std::vector<std::string>& rows) {
        std::string all;
        for (const std::string& row : rows) all += row + "\n";
        return all;
    }
};

TEST_F(ClosingModifiedWindows, EveryWindowAsksAndItsAnswerIsKept) {
    const Case cases[] = {
        {2, Way::kQuit, 'n'},     {2, Way::kQuit, 'y'},     {3, Way::kQuit, 'n'},
        {3, Way::kQuit, 'y'},     {2, Way::kCloseAll, 'n'}, {2, Way::kCloseAll, 'y'},
        {3, Way::kCloseAll, 'n'}, {3, Way::kCloseAll, 'y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windows) + (c.way == Way::kQuit ? " quit " : " close all ") +
                     c.answer);
        StartInDir();
        OpenModified(c.windows);
        EXPECT_EQ(Answer(c.way, [&](int) { return static_cast<uint16_t>(c.answer); }), c.windows);
        for (int i = 1; i <= c.windows; ++i) {
            EXPECT_EQ(Contents(FileName(i)), c.answer == 'y' ? "xline\n" : "line\n") << i;
        }
        if (c.way == Way::kQuit) {
            EXPECT_EQ(app->EndState, cmQuit);
        } else {
            EXPECT_EQ(EditorWindowCount(), 0);
        }
        app.reset();
    }
}

// Cancelling the second question stops there: the first answer holds, the rest stay open and
// modified, and the program goes on.
TEST_F(ClosingModifiedWindows, CancelStopsAtThatWindow) {
    for (Way way : {Way::kQuit, Way::kCloseAll}) {
        SCOPED_TRACE(way == Way::kQuit ? "quit" : "close all");
        StartInDir();
        OpenModified(3);
        const int asked = Answer(way, [](int n) { return n == 1 ? uint16_t{'y'} : kbEsc; });
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(Contents(FileName(3)), "xline\n");  // the front window asks first
        EXPECT_EQ(Contents(FileName(2)), "line\n");
        EXPECT_EQ(Contents(FileName(1)), "line\n");
        EXPECT_EQ(EditorWindowCount(), 4);  // the untitled one of the start-up too
        EXPECT_NE(app->EndState, cmQuit);
        app.reset();
    }
}

}  // namespace

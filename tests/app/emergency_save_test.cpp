// The emergency save: every modified text goes to a new file, nothing that exists is touched,
// and a place that cannot take the copy gives way to the home directory, then the temporary one.
// Then the program told to stop in each state it can wait in: the texts are saved the same way
// and nobody is asked anything.
#include "app/emergency_save.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "app/app_commands.h"
#include "app/editor_windows.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"
#include "tests/editor/privileged_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class EmergencySave : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kdx_emergencyXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);  // open to the unprivileged user of a test
        for (const char* sub : {"/files", "/cwd", "/home", "/tmp"}) {
            ASSERT_EQ(mkdir((root + sub).c_str(), 0777), 0);
        }
        places.CurrentDir = root + "/cwd";
        places.HomeDir = root + "/home";
        places.TempDir = root + "/tmp";
        places.Pid = 4321;
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    std::string root;
    EmergencyPlaces places;
};

// Names already taken (by files or a symbolic link) are passed over and keep what they hold.
TEST_F(EmergencySave, ANewNameBesideTheFileNothingExistingTouched) {
    struct Case {
        std::vector<std::string> taken;  // names beside notes.txt that exist already
        std::string expected;
    };
    const Case cases[] = {
        {{}, "notes.txt.save"},
        {{"notes.txt.save"}, "notes.txt.save.1"},
        {{"notes.txt.save", "notes.txt.save.1"}, "notes.txt.save.2"},
    };
    const std::string dir = root + "/files";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::system(("rm -f '" + dir + "'/*").c_str());
        Write(dir + "/notes.txt", "old\n");
        Write(dir + "/notes.BAK", "older\n");
        for (const std::string& name : c.taken) Write(dir + "/" + name, "earlier " + name);
        const auto report = SaveInEmergency({{dir + "/notes.txt", "new\n"}}, places);
        EXPECT_THAT(report, ElementsAre("kdxedit: saved " + dir + "/notes.txt as " + dir + "/" +
                                        c.expected));
        EXPECT_EQ(Contents(dir + "/" + c.expected), "new\n");
        struct stat info {};
        ASSERT_EQ(stat((dir + "/" + c.expected).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(Contents(dir + "/notes.txt"), "old\n");
        EXPECT_EQ(Contents(dir + "/notes.BAK"), "older\n");
        for (const std::string& name : c.taken) {
            EXPECT_EQ(Contents(dir + "/" + name), "earlier " + name);
        }
    }
    // A link on the name is not followed: its target keeps its contents.
    std::system(("rm -f '" + dir + "'/*").c_str());
    Write(dir + "/target", "theirs");
    ASSERT_EQ(symlink((dir + "/target").c_str(), (dir + "/notes.txt.save").c_str()), 0);
    const auto report = SaveInEmergency({{dir + "/notes.txt", "new\n"}}, places);
    EXPECT_EQ(Contents(dir + "/target"), "theirs");
    EXPECT_EQ(Contents(dir + "/notes.txt.save.1"), "new\n");
}

TEST_F(EmergencySave, UntitledTextsGoToTheCurrentDirectoryEachUnderItsOwnNumber) {
    Write(places.CurrentDir + "/KDXEDIT.4321.2.save", "taken");
    const auto report = SaveInEmergency({{"", "one"}, {"", "two"}}, places);
    const std::string prefix = places.CurrentDir + "/KDXEDIT.4321.";
    EXPECT_THAT(report, ElementsAre("kdxedit: saved an untitled text as " + prefix + "1.save",
                                    "kdxedit: saved an untitled text as " + prefix + "3.save"));
    EXPECT_EQ(Contents(prefix + "1.save"), "one");
    EXPECT_EQ(Contents(prefix + "2.save"), "taken");
    EXPECT_EQ(Contents(prefix + "3.save"), "two");
}

// A place that cannot take the copy (here a directory that is not there) gives way to the next.
TEST_F(EmergencySave, FallsBackToTheHomeThenTheTemporaryDirectory) {
    const std::string missing = root + "/gone";
    struct Case {
        bool homeUsable;
        bool tempUsable;
        std::string expectedDir;  // empty: not saved
    };
    const Case cases[] = {
        {true, true, places.HomeDir},
        {false, true, places.TempDir},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedDir);
        EmergencyPlaces where = places;
        where.CurrentDir = missing;
        if (!c.homeUsable) where.HomeDir = missing + "/home";
        if (!c.tempUsable) where.TempDir = missing + "/tmp";
        const auto report =
            SaveInEmergency({{missing + "/notes.txt", "named"}, {"", "untitled"}}, where);
        if (c.expectedDir.empty()) {
            EXPECT_THAT(report,
                        ElementsAre("kdxedit: could not save " + missing +
                                        "/notes.txt: No such file or directory",
                                    "kdxedit: could not save an untitled text: No such file or "
                                    "directory"));
            continue;
        }
        EXPECT_EQ(Contents(c.expectedDir + "/notes.txt.save"), "named");
        EXPECT_EQ(Contents(c.expectedDir + "/KDXEDIT.4321.1.save"), "untitled");
        std::system(("rm -f '" + c.expectedDir + "'/*").c_str());
    }
}

// A directory the user may not write to, as the user would meet it (root writes anywhere, so as
// root the save runs as an unprivileged user).
TEST_F(EmergencySave, AReadOnlyCurrentDirectorySendsAnUntitledTextHome) {
    ASSERT_EQ(chmod(places.CurrentDir.c_str(), 0555), 0);
    editor_test::GiveToUnprivilegedUser({places.HomeDir});
    const std::string out = editor_test::AsUnprivileged([&] {
        const auto report = SaveInEmergency({{"", "text"}}, places);
        return report.empty() ? std::string() : report.front();
    });
    EXPECT_EQ(out, "kdxedit: saved an untitled text as " + places.HomeDir + "/KDXEDIT.4321.1.save");
    EXPECT_EQ(Contents(places.HomeDir + "/KDXEDIT.4321.1.save"), "text");
    EXPECT_FALSE(Exists(places.CurrentDir + "/KDXEDIT.4321.1.save"));
}

// The program told to stop (a hang-up or a termination signal arrives as the terminal's Quit)
// while it waits in some state, with a modified file and a modified untitled text open.
class ForcedQuit : public TempDirAppTest {
  protected:
    void StartWithModifiedTexts() {
        StartInDir();
        Keys({'u'});  // into the untitled window of the start-up
        Write(dir_ + "/a.txt", "line\n");
        OpenEditor(dir_ + "/a.txt", false);
        Keys({'x'});
    }
    void PushQuit() {
        term::InputEvent quit;
        quit.kind = term::InputKind::Quit;
        terminal->PushEvent(quit);
    }
    // Answers the report expected from the texts of StartWithModifiedTexts, and checks what is
    // on disk.
    void ExpectSaved() {
        const std::string untitled =
            dir_ + "/KDXEDIT." + std::to_string(static_cast<long>(getpid())) + ".1.save";
        EXPECT_THAT(app->EmergencyReport(),
                    UnorderedElementsAreArray(
                        {"kdxedit: saved " + dir_ + "/a.txt as " + dir_ + "/a.txt.save",
                         "kdxedit: saved an untitled text as " + untitled}));
        EXPECT_EQ(Contents(dir_ + "/a.txt.save"), "xline\n");
        EXPECT_EQ(Contents(untitled), "u");
        EXPECT_EQ(Contents(dir_ + "/a.txt"), "line\n");
        EXPECT_FALSE(Exists(dir_ + "/a.BAK"));
        EXPECT_EQ(app->EndState, cmQuit);
        EXPECT_EQ(TView::TheTopView, nullptr);
    }
};

TEST_F(ForcedQuit, SavesEveryModifiedTextFromEveryState) {
    struct State {
        const char* name;
        std::function<void(term::MemoryTerminal&)> enter;  // queues what leaves the program waiting
        const char* shows;                         // on the screen once it waits there
    };
    const State states[] = {
        {"idle", [](term::MemoryTerminal&) {}, nullptr},
        {"quit question", [](term::MemoryTerminal& t) { t.PushKey(kbAltX); }, "Save?"},
        {"menu open", [](term::MemoryTerminal& t) { t.PushKey(kbF10); }, nullptr},
        {"dialog", [](term::MemoryTerminal& t) { t.PushKey(kbF3); }, "Open a file"},
        {"window dragged by the mouse",
         [](term::MemoryTerminal& t) { t.PushMouse(term::InputKind::MouseDown, 30, 1); },
         nullptr},
        {"save as dialog of a close",
         [](term::MemoryTerminal& t) {
             t.PushKey(kbF6);     // the untitled window to the front
             t.PushKey(kbAltF3);  // "Save untitled file?" ...
             t.PushKey('y');      // ... yes: the file dialog
         },
         "Save file as"},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        std::system(("rm -f '" + dir_ + "'/*").c_str());
        StartWithModifiedTexts();
        state.enter(*terminal);
        bool seen = state.shows == nullptr;
        bool pushed = false;
        Run([&] {
            if (pushed) return true;  // the user is still there: the quit alone ends the run
            if (!seen) {
                for (const std::string& row : Screen()) {
                    seen = seen || row.find(state.shows) != std::string::npos;
                }
            }
            PushQuit();
            pushed = true;
            return true;
        });
        if (!pushed) {  // nothing waited: the quit comes to the idle program
            PushQuit();
            Run(nullptr);
        }
        EXPECT_TRUE(seen);
        ExpectSaved();
        app.reset();
    }
}

// Told to stop while the shell runs: the texts are saved at once and the shell is hung up, as
// when its terminal closes; the run then ends.
TEST_F(ForcedQuit, WhileTheShellRunsSavesThenEndsTheShell) {
    const std::string shell = dir_ + "/shell.sh";
    Write(shell, "#!/bin/sh\nexec sleep 600\n");
    ASSERT_EQ(chmod(shell.c_str(), 0755), 0);
    ASSERT_EQ(setenv("COMSPEC", shell.c_str(), 1), 0);
    StartWithModifiedTexts();
    TEvent event;
    event.What = evCommand;
    event.Message.Command = cmDosShell;
    app->PutEvent(event);
    PushQuit();
    Run(nullptr);
    unsetenv("COMSPEC");
    ExpectSaved();
    // The shell has ended and was reaped: no child is left.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace

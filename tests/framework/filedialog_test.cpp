#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "tests/framework/dialog_test_support.h"

namespace {

using NameRecord = std::array<uint8_t, kMaxStringLength + 1>;

NameRecord MakeName(const std::string& text) {
    NameRecord r{};
    r[0] = static_cast<uint8_t>(text.size());
    std::memcpy(&r[1], text.data(), text.size());
    return r;
}

std::string NameOf(const NameRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r[1]), r[0]);
}

// A temporary directory with a few files, a hidden one and a subdirectory; the current
// directory is put back afterwards.
class FileDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kdx_fd_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char real[PATH_MAX];
        ASSERT_NE(realpath(pattern, real), nullptr);
        dir = real;
        for (const char* name : {"a.txt", "b.TXT", "c.cpp", ".hidden.txt"}) {
            std::ofstream(dir + "/" + name) << "12345";
        }
        mkdir((dir + "/sub").c_str(), 0755);
        mkdir((dir + "/sub/deeper").c_str(), 0755);
        std::ofstream(dir + "/sub/x.txt") << "x";
        saved = CurrentDirectory();
    }
    void TearDown() override {
        ASSERT_EQ(chdir(saved.c_str()), 0);
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<TFileDialog> Make() {
        return std::make_unique<TFileDialog>("*.*", "Open a file", "~N~ame", fdOpenButton, 100);
    }
    // The names shown in the file list (both columns), read from the screen.
    std::vector<std::string> Listed(const std::vector<std::string>& s) {
        std::vector<std::string> names;
        for (int col : {0, 16}) {
            for (int row = 0; row < 8; ++row) {
                std::string cell =
                    Glyphs(s[static_cast<size_t>(top + 6 + row)], left + 4 + col, 14);
                while (!cell.empty() && cell.back() == ' ') cell.pop_back();
                if (!cell.empty()) names.push_back(cell);
            }
        }
        return names;
    }

    std::string dir;
    std::string saved;
    // The dialog is centred on the 60x18 desktop: 49x19 does not fit, it sits at the top left.
    int left = 5;
    int top = 1;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesWithoutHiddenNames) {
    NameRecord rec = MakeName(dir + "/*.txt");
    Begin();
    uint16_t result = Run(Make(), rec, [&] {
        std::vector<std::string> s = Screen();
        EXPECT_EQ(Listed(s), (std::vector<std::string>{"a.txt", "b.TXT", "sub/", "../"}));
        EXPECT_NE(s[static_cast<size_t>(top + 3)].find("*.txt"), std::string::npos);
        // The information pane: the directory with the wildcard, then the focused file.
        EXPECT_NE(s[static_cast<size_t>(top + 16)].find("/*.txt"), std::string::npos);
        std::string info = s[static_cast<size_t>(top + 17)];
        EXPECT_NE(info.find("a.txt"), std::string::npos);
        EXPECT_NE(info.find("5"), std::string::npos);
    });
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(NameOf(rec), dir + "/*.txt");  // cancelled: untouched

    // A wildcard starting with "." shows the hidden names.
    rec = MakeName(dir + "/.*");
    Begin();
    Run(Make(), rec, [&] {
        EXPECT_EQ(Listed(Screen()), (std::vector<std::string>{".hidden.txt", "sub/", "../"}));
    });
}

TEST_F(FileDialogTest, TypingANewNameGivesItsFullPath) {
    NameRecord rec = MakeName(dir + "/*.*");
    Begin();
    Type("new.txt");
    Key(kbEnter);
    EXPECT_EQ(Run(Make(), rec), cmFileOpen);
    EXPECT_EQ(NameOf(rec), dir + "/new.txt");
}

TEST_F(FileDialogTest, EnteringADirectoryFromTheListAndChoosingAFile) {
    NameRecord rec = MakeName(dir + "/*.txt");
    Begin();
    Key(kbTab);    // to the list: a.txt
    Key(kbDown);   // b.TXT
    Key(kbDown);   // sub/
    Key(kbEnter);  // enters it, the focus goes back to the name line
    Key(kbTab);    // to the list: x.txt
    Key(kbEnter);
    EXPECT_EQ(Run(Make(), rec), cmFileOpen);
    EXPECT_EQ(NameOf(rec), dir + "/sub/x.txt");
}

TEST_F(FileDialogTest, TypedDirectoryOrWildcardChangesTheList) {
    NameRecord rec = MakeName(dir + "/*.*");
    Begin();
    Type("sub");
    Key(kbEnter);  // a directory: entered, the dialog stays
    Type("..");
    Key(kbEnter);  // and back up
    Type("*.CPP");
    Key(kbEnter);  // a new wildcard, matched without regard to case
    uint16_t result = Run(Make(), rec, [&] {
        EXPECT_EQ(Listed(Screen()), (std::vector<std::string>{"c.cpp", "sub/", "../"}));
    });
    EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnAFileAcceptsIt) {
    NameRecord rec = MakeName(dir + "/*.txt");
    Begin();
    Mouse(term::InputKind::MouseDown, left + 5, top + 7);  // b.TXT
    Mouse(term::InputKind::MouseUp, left + 5, top + 7, 0);
    term::InputEvent second;
    second.kind = term::InputKind::MouseDown;
    second.x = left + 5;
    second.y = top + 7;
    second.buttons = term::mbLeftButton;
    second.doubleClick = true;
    terminal.PushEvent(second);
    Mouse(term::InputKind::MouseUp, left + 5, top + 7, 0);
    EXPECT_EQ(Run(Make(), rec), cmOK);
    EXPECT_EQ(NameOf(rec), dir + "/b.TXT");
}

TEST_F(FileDialogTest, TheWheelScrollsTheFileListAndLeavesTheNameAlone) {
    for (int i = 0; i < 20; ++i) {
        std::ofstream(dir + "/f" + (i < 10 ? "0" : "") + std::to_string(i) + ".log") << "x";
    }
    NameRecord rec = MakeName(dir + "/*.log");
    Begin();
    terminal.PushWheel(left + 8, top + 9, kWheelDown);  // over the list's first column
    uint16_t result = Run(Make(), rec, [&] {
        std::vector<std::string> s = Screen();
        // 22 entries (20 files, sub/, ../) in two columns of 8: three on, the list shows the
        // fourth to the nineteenth.
        std::vector<std::string> listed = Listed(s);
        ASSERT_EQ(listed.size(), 16u);
        EXPECT_EQ(listed.front(), "f03.log");
        EXPECT_EQ(listed.back(), "f18.log");
        // The name line still holds the wildcard: no file was focused by the wheel.
        EXPECT_NE(s[static_cast<size_t>(top + 3)].find("*.log"), std::string::npos);
    });
    EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, ChangeDirectoryDialogChangesTheCurrentDirectory) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Begin();
    Type(dir + "/sub");
    Key(kbEnter);
    auto d = std::make_unique<TChDirDialog>(cdHelpButton, 101);
    // The tree: "/", the path down to the current directory, then its subdirectories.
    std::vector<std::string> tree;
    for (const auto& e : d->DirList->Entries) tree.push_back(e.Path);
    ASSERT_GE(tree.size(), 3u);
    EXPECT_EQ(tree.front(), "/");
    EXPECT_EQ(tree[tree.size() - 2], dir);
    EXPECT_EQ(tree.back(), dir + "/sub");
    EXPECT_EQ(Run(std::move(d), {}), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir + "/sub/");
}

TEST_F(FileDialogTest, ChangeDirectoryDialogRejectsAMissingDirectory) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Begin();
    Type(dir + "/missing");
    Key(kbEnter);  // refused: a message box appears
    bool reported = false;
    uint16_t result = Run(std::make_unique<TChDirDialog>(cdNormal, 101), {}, [&] {
        for (const std::string& row : Screen()) {
            if (row.find("Invalid directory.") != std::string::npos) reported = true;
        }
    });
    EXPECT_TRUE(reported);
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir + "/");
}

TEST_F(FileDialogTest, ChangeDirectoryTreeFollowsChdir) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Begin();
    Key(kbTab);    // the tree, on the current directory
    Key(kbDown);   // sub
    Key(kbAltC);   // Chdir: the tree now shows sub and its subdirectory
    Key(kbEnter);  // OK on what the name line shows
    EXPECT_EQ(Run(std::make_unique<TChDirDialog>(cdNormal, 101), {}), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir + "/sub/");
}

}  // namespace

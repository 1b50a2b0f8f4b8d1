// Saving that never loses a byte: a full disk, a read-only directory, a symbolic link swapped in
// for the file, another owner, hard links, a file changed on disk since it was read, and a Save
// As that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/file_editor_view.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/file_test_support.h"
#include "tests/editor/privileged_support.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::DescribeSave;
using editor_test::Exists;
using editor_test::IsRoot;
using editor_test::kNobody;
using editor_test::kNoGroup;
using editor_test::ReadFile;
using editor_test::ScriptedPrompt;
using editor_test::Snapshot;
using editor_test::TempDir;
using editor_test::TextOf;
using editor_test::WriteFile;

namespace {

using FileSaveTest = editor_test::FileEditorFixture;

// lstat reports a link itself rather than its target. A failed call fails the test and returns a
// zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

TEST_F(FileSaveTest, FullDiskKeepsTheFileAndItsBackupUntilSpaceIsFreed) {
    if (!IsRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string disk = dir / "disk";
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    editor_test::SmallTmpfs tmpfs(disk, 64 * 1024);
    if (!tmpfs.Mounted()) GTEST_SKIP() << "this system does not allow mounting a tmpfs";
    const std::string path = disk + "/notes.txt";
    WriteFile(path, "version 1\n");
    WriteFile(disk + "/notes.BAK", "version 0\n");
    auto e = Open(path);
    const std::string text = std::string(3000, 'n') + "\n";
    Retype(*e, text);
    // Fills the remaining space so the 3001-byte text cannot be written.
    ASSERT_GT(editor_test::FillUp(disk + "/filler"), 0u);
    const auto before = Snapshot(disk);

    // Failing twice in a row shows the first failure left nothing behind that changes the second.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // cmOK dismisses the write error.
        ScriptedPrompt prompt({cmOK});
        EXPECT_FALSE(e->SaveText());
        EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epWriteError});
        EXPECT_EQ(Snapshot(disk), before) << "the file and its backup byte for byte, no leftovers";
        EXPECT_TRUE(e->Dirty);
        EXPECT_EQ(TextOf(*e), text);
    }

    // Freeing the filler gives room. The save then succeeds silently, and the backup now holds
    // version 1 in place of version 0.
    ASSERT_EQ(unlink((disk + "/filler").c_str()), 0);
    ScriptedPrompt prompt;
    EXPECT_TRUE(e->SaveText());
    EXPECT_TRUE(prompt.kinds.empty());
    EXPECT_FALSE(e->Dirty);
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(ReadFile(disk + "/notes.BAK"), "version 1\n");
}

// The directory refuses new names, so no temporary file or backup can be made there: the save
// is refused before the file is touched.
TEST_F(FileSaveTest, WritableFileInAReadOnlyDirectoryIsKept) {
    const std::string locked = dir / "locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    const std::string path = locked + "/f.txt";
    WriteFile(path, "old\n");
    WriteFile(locked + "/f.BAK", "older\n");
    editor_test::GiveToUnprivilegedUser({dir.Path(), locked, path});
    // Mode 0555 stops the user from creating names in the directory.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    auto e = Open(path);
    Retype(*e, "new\n");
    const auto before = Snapshot(locked);
    // The save is refused the same way with and without backups.
    for (uint16_t options : {eoBackups, uint16_t{0}}) {
        SCOPED_TRACE(options);
        EditorOptions = options;
        const std::string outcome = editor_test::AsUnprivileged([&] {
            ScriptedPrompt prompt({cmOK});
            const bool saved = e->SaveText();
            return DescribeSave(saved, prompt.kinds, e->Dirty);
        });
        EXPECT_EQ(outcome, DescribeSave(false, {epCreateError}, true));
        EXPECT_EQ(Snapshot(locked), before);
    }
    chmod(locked.c_str(), 0755);
}

TEST_F(FileSaveTest, SymbolicLinkSwappedInIsReplacedNeverFollowed) {
    for (uint16_t answer : {cmYes, cmNo}) {
        SCOPED_TRACE(answer);
        TempDir here;
        const std::string path = here / "doc.txt";
        const std::string victim = here / "victim.txt";
        WriteFile(path, "mine\n");
        WriteFile(victim, "theirs\n");
        auto e = Open(path);
        Retype(*e, "edited\n");
        // The file is replaced by a link to another file after it was read.
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);

        // The swap is reported as a change on disk. Yes replaces the link with a regular file
        // holding the text; No keeps the link. Either way the link's target stays untouched and no
        // extra names appear.
        ScriptedPrompt prompt({answer});
        EXPECT_EQ(e->SaveText(), answer == cmYes);
        EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epChangedOnDisk});
        EXPECT_EQ(ReadFile(victim), "theirs\n");
        EXPECT_EQ(here.Names(), (std::set<std::string>{"doc.txt", "victim.txt"}));
        if (answer == cmYes) {
            EXPECT_TRUE(S_ISREG(StatOf(path).st_mode)) << "the link itself is replaced";
            EXPECT_EQ(ReadFile(path), "edited\n");
        } else {
            EXPECT_TRUE(S_ISLNK(StatOf(path).st_mode));
            EXPECT_TRUE(e->Dirty);
        }
    }
}

TEST_F(FileSaveTest, OwnerGroupAndModeAreKept) {
    if (!IsRoot()) GTEST_SKIP() << "only root can give a file to another user";
    for (bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked" : "one link");
        TempDir here;
        const std::string path = here / "theirs.txt";
        WriteFile(path, "old\n");
        // The file is given to another owner and group with mode 0640 before it is opened.
        ASSERT_EQ(chown(path.c_str(), kNobody, kNoGroup), 0);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        if (hardLinked) {
            ASSERT_EQ(link(path.c_str(), (here / "other.txt").c_str()), 0);
        }
        auto e = Open(path);
        Retype(*e, "new\n");
        ASSERT_TRUE(e->SaveText());
        // The saved file and its new backup both carry the original owner, group and mode, for one
        // link or two.
        for (const std::string& name : {path, here / "theirs.BAK"}) {
            SCOPED_TRACE(name);
            const struct stat info = StatOf(name);
            EXPECT_EQ(info.st_uid, kNobody);
            EXPECT_EQ(info.st_gid, kNoGroup);
            EXPECT_EQ(info.st_mode & 07777, 0640u);
        }
        EXPECT_EQ(ReadFile(path), "new\n");
        EXPECT_EQ(ReadFile(here / "theirs.BAK"), "old\n");
    }
}

TEST_F(FileSaveTest, HardLinkedFileIsWrittenInPlace) {
    for (uint16_t options : {eoBackups, uint16_t{0}}) {
        SCOPED_TRACE(options);
        TempDir here;
        const std::string path = here / "a.txt";
        const std::string other = here / "b.txt";
        WriteFile(path, "old\n");
        ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
        // The inode is recorded before the save so an in-place write can be told from a
        // replacement.
        const ino_t inode = StatOf(path).st_ino;
        auto e = Open(path);
        EditorOptions = options;
        Retype(*e, "new text\n");
        ScriptedPrompt prompt;
        ASSERT_TRUE(e->SaveText());
        EXPECT_TRUE(prompt.kinds.empty());
        EXPECT_EQ(ReadFile(other), "new text\n");
        // Same inode and a link count of 2: the file was rewritten in place, so b.txt still names
        // it.
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(StatOf(path).st_nlink, 2u);
        if (options & eoBackups) {
            EXPECT_EQ(here.Names(), (std::set<std::string>{"a.txt", "b.txt", "a.BAK"}));
            EXPECT_EQ(ReadFile(here / "a.BAK"), "old\n");
        } else {
            EXPECT_EQ(here.Names(), (std::set<std::string>{"a.txt", "b.txt"}));
        }
        // The next save finds the file as this one left it.
        Retype(*e, "newer\n");
        EXPECT_TRUE(e->SaveText());
        EXPECT_TRUE(prompt.kinds.empty());
        EXPECT_EQ(ReadFile(other), "newer\n");
    }
}

TEST_F(FileSaveTest, ChangedOnDiskAsksBeforeOverwriting) {
    const auto grow = [](const std::string& path) { WriteFile(path, "their longer version\n"); };
    // Same size, older modification time.
    const auto touch = [](const std::string& path) {
        // Both timestamps are set to a fixed old time. That changes the modification time while
        // the size stays the same.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    const auto remove = [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); };
    const auto nothing = [](const std::string&) {};
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        std::vector<uint16_t> asked;
        uint16_t answer;
        bool saved;
    };
    // Each case gives the change made after reading, the prompts expected, the answer and whether
    // the save succeeds. A deleted file is not reported as a change and is written afresh.
    const std::vector<Case> cases = {
        {"unchanged", nothing, {}, cmCancel, true},
        {"grown, overwrite", grow, {epChangedOnDisk}, cmYes, true},
        {"grown, keep", grow, {epChangedOnDisk}, cmNo, false},
        {"touched, keep", touch, {epChangedOnDisk}, cmNo, false},
        {"touched, escape", touch, {epChangedOnDisk}, cmCancel, false},
        {"deleted", remove, {}, cmCancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string path = here / "shared.txt";
        WriteFile(path, "original\n");
        auto e = Open(path);
        Retype(*e, "mine\n");
        // The change is applied after editing and before the save.
        c.change(path);
        const auto before = Snapshot(here.Path());

        ScriptedPrompt prompt({c.answer});
        EXPECT_EQ(e->SaveText(), c.saved);
        ASSERT_EQ(prompt.kinds, c.asked);
        // When a question is asked, it carries the editor's own file name field.
        if (!c.asked.empty()) {
            EXPECT_EQ(prompt.infos[0], &e->FilePath);
        }
        // A refused save leaves the directory exactly as it was, and the text dirty.
        if (!c.saved) {
            EXPECT_EQ(Snapshot(here.Path()), before);
            EXPECT_TRUE(e->Dirty);
            continue;
        }
        EXPECT_EQ(ReadFile(path), "mine\n");
        // What this save wrote is what the next one expects to find.
        ScriptedPrompt next;
        Retype(*e, "mine again\n");
        EXPECT_TRUE(e->SaveText());
        EXPECT_TRUE(next.kinds.empty());
    }
}

// Closing a window whose file changed on disk: No keeps the file and the window.
TEST_F(FileSaveTest, ChangedOnDiskWhenClosingKeepsTheWindowOnNo) {
    const std::string path = dir / "c.txt";
    WriteFile(path, "original\n");
    auto e = Open(path);
    Retype(*e, "mine\n");
    WriteFile(path, "theirs, longer\n");
    // cmYes answers the save question and cmNo answers the changed-on-disk question that follows.
    ScriptedPrompt prompt({cmYes, cmNo});
    EXPECT_FALSE(e->Valid(cmClose));
    EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epSaveModified, epChangedOnDisk}));
    EXPECT_EQ(ReadFile(path), "theirs, longer\n");
    EXPECT_TRUE(e->Dirty);
}

// The next F2 after a failed Save As targets the old name (or asks for one again), never the
// name that could not be written.
TEST_F(FileSaveTest, FailedSaveAsKeepsTheOldName) {
    const std::string unwritable = dir / "no/such/dir/x.txt";
    // Runs once untitled and once with a named file.
    for (const std::string& start : {std::string(), dir / "named.txt"}) {
        SCOPED_TRACE(start);
        if (!start.empty()) WriteFile(start, "old\n");
        auto e = Open(start);
        Retype(*e, "text\n");
        ScriptedPrompt prompt({cmOK, cmOK});
        prompt.OnRecord = [&](uint16_t kind, void* info) {
            if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(unwritable);
        };
        EXPECT_FALSE(e->SaveTextAs());
        EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epSaveAs, epCreateError}));
        // FilePath still holds the starting name, empty when untitled.
        EXPECT_EQ(e->FilePath.Get(), start);
        EXPECT_TRUE(e->Dirty);

        ScriptedPrompt next;  // cancels a name dialog
        const bool saved = e->SaveText();
        // Untitled, SaveText asks for a name again. Named, it saves to the old name without a
        // prompt.
        if (start.empty()) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(next.kinds, std::vector<uint16_t>{epSaveAs});
        } else {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(next.kinds.empty());
            EXPECT_EQ(ReadFile(start), "text\n");
        }
        // The name that could not be written is never created.
        EXPECT_FALSE(Exists(unwritable));
    }
}

}  // namespace

// FileEditorView on a temporary directory: reading and writing byte for byte, the size limit,
// buffer stepping, backups, permission bits, failures that keep the text, symbolic links and
// the close question.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/file_editor_view.h"
#include "editor/search.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/file_test_support.h"
#include "tests/editor/privileged_support.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::Exists;
using editor_test::ModeOf;
using editor_test::ReadFile;
using editor_test::ScriptedPrompt;
using editor_test::TempDir;
using editor_test::TextOf;
using editor_test::WriteFile;

namespace {

using FileEditorTest = editor_test::FileEditorFixture;

TEST_F(FileEditorTest, ReadsAndWritesByteForByte) {
    // The bytes mix CR LF, a bare LF, a NUL, high bytes, a lone CR and other control bytes. Any
    // translation on reading or writing would change them.
    std::string bytes = "line one\r\nlone LF\nNUL:";
    bytes += '\0';
    bytes += "high:\x80\xB0\xFF\r\x1A tab\tend";
    const std::string path = dir / "bytes.txt";
    WriteFile(path, bytes);
    auto e = Open(path);
    ASSERT_TRUE(e->Valid(cmValid));
    EXPECT_EQ(TextOf(*e), bytes);
    EXPECT_EQ(e->FilePath.Get(), path);
    EXPECT_FALSE(e->Dirty);

    // Edit in the middle so that the text lies on both sides of the gap, then save.
    e->SelectRange(10, 10, false);
    ASSERT_TRUE(e->InsertBlock("NEW\r\n", 5, false));
    EXPECT_TRUE(e->Dirty);
    ASSERT_TRUE(e->WriteTextFile());
    EXPECT_FALSE(e->Dirty);
    EXPECT_EQ(ReadFile(path), bytes.substr(0, 10) + "NEW\r\n" + bytes.substr(10));
    // The save leaves the file's previous bytes in bytes.BAK, named by replacing the extension.
    EXPECT_EQ(ReadFile(dir / "bytes.BAK"), bytes);
}

TEST_F(FileEditorTest, LargestFileLoadsAndOneByteMoreDoesNot) {
    // Records every prompt raised while loading, so the test can check that only the oversized
    // file raises one.
    ScriptedPrompt prompt;
    WriteFile(dir / "max.txt", std::string(65520, 'x'));
    WriteFile(dir / "over.txt", std::string(65521, 'x'));
    WriteFile(dir / "empty.txt", "");

    auto max = Open(dir / "max.txt");
    EXPECT_TRUE(max->Valid(cmValid));
    EXPECT_EQ(max->TextLen, 65520);
    // The buffer equals the file size rather than a 4096 step, because 65520 is the ceiling
    // itself.
    EXPECT_EQ(max->BufferSize, 65520);

    auto empty = Open(dir / "empty.txt");
    EXPECT_TRUE(empty->Valid(cmValid));
    EXPECT_EQ(empty->TextLen, 0);
    EXPECT_TRUE(prompt.kinds.empty());

    auto over = Open(dir / "over.txt");
    EXPECT_FALSE(over->Valid(cmValid));
    // A refused load leaves an empty text and an invalid editor, not a truncated file.
    EXPECT_EQ(over->TextLen, 0);
    EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epNoMemory});
}

TEST_F(FileEditorTest, UnreadableNamesMakeTheEditorInvalid) {
    // A directory exists but cannot be read as a text file. It gives the same read error as a
    // missing name.
    mkdir((dir / "folder").c_str(), 0755);
    for (const std::string& name : {dir / "missing.txt", dir / "folder"}) {
        SCOPED_TRACE(name);
        ScriptedPrompt prompt;
        auto e = Open(name);
        EXPECT_FALSE(e->Valid(cmValid));
        ASSERT_EQ(prompt.kinds, std::vector<uint16_t>{epReadError});
        // The request carries the editor's own file name field.
        EXPECT_EQ(prompt.infos[0], &e->FilePath);
        // After a failed read the name stays in FilePath as given.
        EXPECT_EQ(e->FilePath.Get(), name);
    }
}

TEST_F(FileEditorTest, FullPathLongerThanANameHoldsIsRefused) {
    // The name fits, but its full path does not: cutting it would name some other file.
    const std::string name(250, 'n');
    ScriptedPrompt prompt;
    // The relative name is expanded against the current directory, and the longer result is
    // refused as a read error.
    auto e = Open(name);
    EXPECT_FALSE(e->Valid(cmValid));
    EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epReadError});

    auto untitled = Open("");
    Retype(*untitled, "text");
    ScriptedPrompt saveAs({cmOK, cmOK});
    saveAs.OnRecord = [&](uint16_t kind, void* info) {
        if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(name);  // relative
    };
    // Save As accepts the dialog but then reports epCreateError. The name is not taken and the
    // text stays dirty.
    EXPECT_FALSE(untitled->SaveTextAs());
    EXPECT_EQ(saveAs.kinds, (std::vector<uint16_t>{epSaveAs, epCreateError}));
    EXPECT_TRUE(untitled->FilePath.Empty());
    EXPECT_TRUE(untitled->Dirty);
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(FileEditorTest, BufferGrowsAndShrinksInSteps) {
    auto e = Open("");
    EXPECT_TRUE(e->Valid(cmValid));
    EXPECT_EQ(e->FilePath.Get(), "");
    // Each pair is a requested size and the expected buffer. Requests round up to a multiple of
    // 4096 (1 gives 4096, 4097 gives 8192). 61440 is already a multiple. Anything above it gives
    // 65520, and 0 still gives 4096. With no text the whole buffer is gap.
    const std::vector<std::pair<uint16_t, uint16_t>> steps = {
        {1, 4096}, {4097, 8192}, {61440, 61440}, {61441, 65520}, {0, 4096}, {8192, 8192},
    };
    for (auto [asked, size] : steps) {
        SCOPED_TRACE(asked);
        ASSERT_TRUE(e->ResizeBuffer(asked));
        EXPECT_EQ(e->BufferSize, size);
        EXPECT_EQ(e->GapSize, size);
    }
    // Text after the gap stays at the end of the block as it grows and shrinks.
    const std::string text(5000, 'a');
    ASSERT_TRUE(e->InsertBlock(text.data(), 5000, false));
    // The cursor at 100 splits the 5000 bytes around the gap: 100 before it and 4900 after.
    e->SelectRange(100, 100, false);
    EXPECT_EQ(e->BufferSize, 8192);
    ASSERT_TRUE(e->ResizeBuffer(20000));
    // 20000 rounds up to 20480, five steps of 4096.
    EXPECT_EQ(e->BufferSize, 20480);
    EXPECT_EQ(TextOf(*e), text);
    // 100 is below the 5000 bytes held, so the request fails and the text is unchanged.
    EXPECT_FALSE(e->ResizeBuffer(100));  // never below the text it holds
    EXPECT_EQ(TextOf(*e), text);
    EXPECT_TRUE(editor_test::Invariants(*e));
}

TEST_F(FileEditorTest, BackupNames) {
    // The last extension of the file name becomes .BAK. A name starting with a dot, or with no dot
    // in its last part, gets .BAK appended. A dot in a directory name is ignored. A name already
    // ending in .BAK maps to itself, and a trailing dot is replaced.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/w/notes.txt", "/w/notes.BAK"},
        {"/w/.bashrc", "/w/.bashrc.BAK"},
        {"/w.d/noext", "/w.d/noext.BAK"},
        {"/w/a.tar.gz", "/w/a.tar.BAK"},
        {"/w/X.BAK", "/w/X.BAK"},
        {"/w/x.", "/w/x.BAK"},
        {"rel.c", "rel.BAK"},
    };
    for (const auto& [path, backup] : cases) EXPECT_EQ(BackupNameOf(path), backup) << path;
}

TEST_F(FileEditorTest, FirstAndSecondSaveKeepThePreviousVersion) {
    const std::string path = dir / "notes.txt";
    WriteFile(path, "version 1");
    auto e = Open(path);
    Retype(*e, "version 2");
    ASSERT_TRUE(e->SaveText());
    EXPECT_EQ(ReadFile(path), "version 2");
    EXPECT_EQ(ReadFile(dir / "notes.BAK"), "version 1");
    Retype(*e, "version 3");
    ASSERT_TRUE(e->SaveText());
    EXPECT_EQ(ReadFile(path), "version 3");
    EXPECT_EQ(ReadFile(dir / "notes.BAK"), "version 2");
    // Each save replaces the previous backup, so exactly one backup remains and nothing else is
    // left behind.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"notes.txt", "notes.BAK"}));
}

TEST_F(FileEditorTest, BackupRules) {
    struct Case {
        std::string name;
        bool oldFile;
        uint16_t options;
        std::set<std::string> names;  // the directory afterwards
        std::string backup;           // its backup's name and contents, if any
    };
    const std::vector<Case> cases = {
        {"X.BAK", true, eoBackups, {"X.BAK"}, ""},  // its own backup: none remains
        {"new.txt", false, eoBackups, {"new.txt"}, ""},
        {".bashrc", true, eoBackups, {".bashrc", ".bashrc.BAK"}, ".bashrc.BAK"},
        {"plain.txt", true, 0, {"plain.txt"}, ""},  // backups off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string path = here / c.name;
        WriteFile(path, "old");
        auto e = Open(path);
        // Removing the file after opening makes the save create a new file. With no old file on
        // disk, no backup appears.
        if (!c.oldFile) unlink(path.c_str());
        // EditorOptions is global and is set per case, before the save reads it.
        EditorOptions = c.options;
        Retype(*e, "new");
        ScriptedPrompt prompt;
        ASSERT_TRUE(e->WriteTextFile());
        // None of these cases raises a prompt, backup or not.
        EXPECT_TRUE(prompt.kinds.empty());
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(here.Names(), c.names);
        if (!c.backup.empty()) {
            EXPECT_EQ(ReadFile(here / c.backup), "old");
        }
    }
}

TEST_F(FileEditorTest, PermissionBitsAreKept) {
    // A umask of 022 would strip group and other write bits from a newly created file. Keeping
    // 0666 shows the saved file's mode comes from the old file, not from creation defaults.
    const mode_t oldMask = umask(022);
    for (uint16_t options : {eoBackups, uint16_t{0}}) {
        for (mode_t mode : {mode_t{0755}, mode_t{0666}, mode_t{0600}}) {
            SCOPED_TRACE(std::to_string(options) + " " + std::to_string(mode));
            const std::string path = dir / "script.sh";
            WriteFile(path, "#!/bin/sh\n");
            chmod(path.c_str(), mode);
            auto e = Open(path);
            EditorOptions = options;
            Retype(*e, "#!/bin/sh\necho hi\n");
            ASSERT_TRUE(e->WriteTextFile());
            EXPECT_EQ(ModeOf(path), mode);
        }
    }
    umask(oldMask);
}

TEST_F(FileEditorTest, SymbolicLinkIsSavedThroughToItsTarget) {
    mkdir((dir / "real").c_str(), 0755);
    const std::string target = dir / "real/target.txt";
    WriteFile(target, "old");
    ASSERT_EQ(symlink(target.c_str(), (dir / "link.txt").c_str()), 0);
    auto e = Open(dir / "link.txt");
    // Opening through the link stores the resolved target path, so the save and its backup land
    // beside the target.
    EXPECT_EQ(e->FilePath.Get(), target);
    Retype(*e, "new");
    ASSERT_TRUE(e->WriteTextFile());
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(ReadFile(dir / "real/target.BAK"), "old");
    struct stat info {};
    ASSERT_EQ(lstat((dir / "link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The link stays a link, and no backup or temporary file appears in the link's directory.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"real", "link.txt"}));
}

// Saving to a name that cannot be created reports it, keeps the text and the window open.
TEST_F(FileEditorTest, CreateErrorKeepsTheTextAndTheWindow) {
    mkdir((dir / "sub.d").c_str(), 0755);
    // A path whose parent directories do not exist, and an existing directory used as the file
    // name.
    for (const std::string& name : {dir / "no/such/dir/f.txt", dir / "sub.d"}) {
        SCOPED_TRACE(name);
        auto e = Open("");
        Retype(*e, "precious");
        // cmYes answers the close question, the first cmOK accepts the name dialog and the second
        // dismisses the create error.
        ScriptedPrompt prompt({cmYes, cmOK, cmOK});
        prompt.OnRecord = [&](uint16_t kind, void* info) {
            if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(name);
        };
        // Closing asks to save the untitled text; the chosen name cannot be written.
        EXPECT_FALSE(e->Valid(cmClose));
        EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epSaveUntitled, epSaveAs, epCreateError}));
        EXPECT_TRUE(e->Dirty);
        EXPECT_EQ(TextOf(*e), "precious");
        EXPECT_TRUE(e->FilePath.Empty()) << "still untitled: nothing was written";
    }
    // The directory was neither moved to a backup nor replaced.
    struct stat info {};
    ASSERT_EQ(stat((dir / "sub.d").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"sub.d"}));
}

// A file made read-only, and a new name in a read-only directory. Root ignores permission
// bits, so the saves run as an unprivileged user.
TEST_F(FileEditorTest, ReadOnlyFileOrDirectoryGivesTheCreateError) {
    const std::string path = dir / "locked.txt";
    const std::string roDir = dir / "ro";
    WriteFile(path, "old");
    mkdir(roDir.c_str(), 0755);
    editor_test::GiveToUnprivilegedUser({dir.Path(), path, roDir});
    auto e = Open(path);
    Retype(*e, "new");
    auto fresh = Open("");
    Retype(*fresh, "new");
    fresh->FilePath.Set(roDir + "/f.txt");
    // Modes are tightened only after opening, because reading needed the file readable.
    chmod(path.c_str(), 0444);
    chmod(roDir.c_str(), 0555);
    for (FileEditorView* editor : {e.get(), fresh.get()}) {
        SCOPED_TRACE(editor->FilePath.Get());
        // The save runs inside AsUnprivileged, and its outcome comes back as a string so it can be
        // compared outside.
        const std::string outcome = editor_test::AsUnprivileged([&] {
            ScriptedPrompt prompt;
            const bool saved = editor->WriteTextFile();
            return editor_test::DescribeSave(saved, prompt.kinds, editor->Dirty);
        });
        // For both editors the save fails with exactly one create error and the text stays dirty.
        EXPECT_EQ(outcome, editor_test::DescribeSave(false, {epCreateError}, true));
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"locked.txt", "ro"}));
    // Nothing was created inside the read-only directory.
    EXPECT_TRUE(editor_test::Snapshot(roDir).empty());
    chmod(roDir.c_str(), 0755);
}

// Writes fail past a small file-size limit (which holds for root as well).
class FileSizeLimit {
  public:
    // Only the soft limit is lowered; the hard limit is kept from saved_. SIGXFSZ is ignored, so a
    // write past the limit fails with an error instead of the signal's default action ending the
    // test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limits and the previous handler when the scope ends.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

// A write past the file-size limit (ulimit -f) is an ordinary write error: the file, its
// backup and any other link to it stay as they were.
TEST_F(FileEditorTest, WriteErrorKeepsTheOldContents) {
    // 200 bytes exceed the 50-byte limit set below.
    const std::string bigger(200, 'n');
    for (uint16_t options : {eoBackups, uint16_t{0}}) {
        for (bool hardLinked : {false, true}) {
            SCOPED_TRACE(std::to_string(options) + (hardLinked ? " hard-linked" : ""));
            TempDir here;
            const std::string path = here / "data.txt";
            WriteFile(path, "old contents");
            // An older backup already exists, so a failed save must leave it as well.
            WriteFile(here / "data.BAK", "older contents");
            if (hardLinked) {
                ASSERT_EQ(link(path.c_str(), (here / "link.txt").c_str()), 0);
            }
            auto e = Open(path);
            EditorOptions = options;
            Retype(*e, bigger);
            const auto before = editor_test::Snapshot(here.Path());
            ScriptedPrompt prompt;
            {
                FileSizeLimit limit(50);
                EXPECT_FALSE(e->WriteTextFile());
            }
            EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epWriteError});
            EXPECT_TRUE(e->Dirty);
            EXPECT_EQ(TextOf(*e), bigger);
            // No file changed and nothing was left behind, whether or not the file is hard-linked.
            EXPECT_EQ(editor_test::Snapshot(here.Path()), before);
            // Once the write can succeed, saving works.
            prompt.kinds.clear();
            EXPECT_TRUE(e->WriteTextFile());
            EXPECT_EQ(ReadFile(path), bigger);
            EXPECT_FALSE(e->Dirty);
            if (hardLinked) {
                // The other link shows the new bytes, so the successful save updated the file both
                // names share.
                EXPECT_EQ(ReadFile(here / "link.txt"), bigger);
            }
        }
    }
}

TEST_F(FileEditorTest, CloseQuestion) {
    const std::string path = dir / "q.txt";
    WriteFile(path, "old");
    struct Case {
        uint16_t reply;
        bool valid;
        bool dirty;
        std::string onDisk;
    };
    // Each case gives the answer to the save question and the expected Valid result, dirty flag
    // and file contents. Yes saves and closes, No closes without saving, and Cancel refuses the
    // close.
    for (const Case& c : {Case{cmYes, true, false, "new"}, Case{cmNo, true, false, "old"},
                          Case{cmCancel, false, true, "old"}}) {
        SCOPED_TRACE(c.reply);
        WriteFile(path, "old");
        auto e = Open(path);
        EXPECT_TRUE(e->Valid(cmClose));  // unmodified: no question
        Retype(*e, "new");
        ScriptedPrompt prompt({c.reply});
        // cmQuit raises the same save question as closing.
        EXPECT_EQ(e->Valid(cmQuit), c.valid);
        ASSERT_EQ(prompt.kinds, std::vector<uint16_t>{epSaveModified});
        EXPECT_EQ(prompt.infos[0], &e->FilePath);
        EXPECT_EQ(e->Dirty, c.dirty);
        EXPECT_EQ(ReadFile(path), c.onDisk);
    }
}

TEST_F(FileEditorTest, SaveAsNamesTheFileAndCancelKeepsTheOldName) {
    auto e = Open("");
    Retype(*e, "text");
    {
        // The name field is set during the dialog, but cancelling must still leave FilePath empty.
        ScriptedPrompt prompt;  // cancel
        prompt.OnRecord = [](uint16_t, void* info) {
            static_cast<FileNameField*>(info)->Set("ignored.txt");
        };
        EXPECT_FALSE(e->SaveTextAs());
        EXPECT_TRUE(e->FilePath.Empty());
    }
    // The working directory moves to dir so the relative name resolves there. It is restored
    // before any check, so a failure does not leave it changed.
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    ScriptedPrompt prompt({cmOK});
    prompt.OnRecord = [](uint16_t kind, void* info) {
        // The ".." step needs sub to exist, and the mkdir below runs before SaveText.
        if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set("./sub/../named.txt");
    };
    mkdir((dir / "sub").c_str(), 0755);
    // On an untitled editor SaveText goes through the Save As dialog.
    const bool saved = e->SaveText();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(saved);
    EXPECT_EQ(e->FilePath.Get(), dir / "named.txt");  // expanded to the full path
    EXPECT_EQ(ReadFile(dir / "named.txt"), "text");
}

TEST_F(FileEditorTest, SaveCommandsAreHandledAndEnabled) {
    const std::string path = dir / "cmd.txt";
    WriteFile(path, "abc");
    auto e = Open(path);
    Retype(*e, "xyz");
    TEvent event{};
    event.What = evCommand;
    event.Message.Command = cmSaveFile;
    e->HandleEvent(event);
    // A handled command clears the event to evNothing.
    EXPECT_EQ(event.What, evNothing);
    EXPECT_EQ(ReadFile(path), "xyz");

    e->SetState(sfActive, true);
    // The commands are disabled first, so RefreshCommands is seen enabling them.
    TView::DisableCommands(TCommandSet{cmSaveFile, cmSaveFileAs});
    e->RefreshCommands();
    EXPECT_TRUE(TView::CommandEnabled(cmSaveFile));  // unmodified, still available
    EXPECT_TRUE(TView::CommandEnabled(cmSaveFileAs));
    e->SetState(sfActive, false);
    // Deactivating the editor disables cmSaveFile again.
    EXPECT_FALSE(TView::CommandEnabled(cmSaveFile));
}

}  // namespace

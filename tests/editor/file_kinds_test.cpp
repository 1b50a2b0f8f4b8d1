// Linux text files: a file without a CR byte is held with CR LF line ends and
// saved with LF again; a file holding any CR is read and written byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/file_editor_view.h"
#include "framework/platform/key_codes.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/file_test_support.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::ReadFile;
using editor_test::ScriptedPrompt;
using editor_test::TempDir;
using editor_test::TextOf;
using editor_test::WriteFile;

namespace {

using FileKindsTest = editor_test::FileEditorFixture;

void PressEnterAtTheEnd(FileEditorView& e) {
    e.SelectRange(e.TextLen, e.TextLen, false);
    TEvent event{};
    event.What = evKeyDown;
    event.KeyDown.KeyCode = kbEnter;
    e.HandleEvent(event);
}

TEST_F(FileKindsTest, WhatIsHeldSavedAndBackedUp) {
    struct Case {
        const char* name;
        std::string file;
        std::string held;        // the text in the editor
        std::string afterEnter;  // the file saved after Enter at the end of the text
    };
    const std::vector<Case> cases = {
        {"LF only", "one\ntwo\n", "one\r\ntwo\r\n", "one\ntwo\n\n"},
        {"CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n", "one\r\ntwo\r\n\r\n"},
        {"mixed", "one\r\ntwo\nthree", "one\r\ntwo\nthree", "one\r\ntwo\nthree\r\n"},
        {"CR only", "one\rtwo\r", "one\rtwo\r", "one\rtwo\r\r\n"},
        {"no line end", "one", "one", "one\n"},
        {"empty", "", "", "\n"},
        {"blank lines", "\n\n", "\r\n\r\n", "\n\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string path = here / "kind.txt";
        WriteFile(path, c.file);
        auto e = Open(path);
        ASSERT_TRUE(e->Valid(cmValid));
        EXPECT_EQ(TextOf(*e), c.held);

        ScriptedPrompt prompt;
        ASSERT_TRUE(e->SaveText());
        EXPECT_EQ(ReadFile(path), c.file) << "saved unchanged";
        EXPECT_EQ(ReadFile(here / "kind.BAK"), c.file);

        PressEnterAtTheEnd(*e);
        ASSERT_TRUE(e->SaveText());
        EXPECT_EQ(ReadFile(path), c.afterEnter);
        EXPECT_EQ(ReadFile(here / "kind.BAK"), c.file) << "the old file's bytes";
        EXPECT_TRUE(prompt.kinds.empty());
        // Read back, the saved file gives the text the editor held.
        EXPECT_EQ(TextOf(*Open(path)), TextOf(*e));
    }
}

// The limit holds for the text in memory: each LF of a Linux file takes two
// bytes there.
TEST_F(FileKindsTest, TheSizeLimitAppliesToTheConvertedText) {
    struct Case {
        size_t lineEnds;
        bool loads;
    };
    const size_t fileSize = kMaxBufferSize - 100;
    for (const Case& c : {Case{100, true}, Case{101, false}}) {
        SCOPED_TRACE(c.lineEnds);
        const std::string path = dir / "long.txt";
        WriteFile(path, std::string(c.lineEnds, '\n') + std::string(fileSize - c.lineEnds, 'x'));
        ScriptedPrompt prompt;
        auto e = Open(path);
        EXPECT_EQ(e->Valid(cmValid), c.loads);
        if (c.loads) {
            EXPECT_TRUE(prompt.kinds.empty());
            EXPECT_EQ(e->TextLen, fileSize + c.lineEnds);
        } else {
            EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epNoMemory});
            EXPECT_EQ(e->TextLen, 0);
        }
    }
}

// Save As keeps the kind the text was read with; a new document is saved with
// LF.
TEST_F(FileKindsTest, SaveAsKeepsTheKind) {
    struct Case {
        const char* name;
        std::string file;  // empty: untitled
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"untitled", "", "a\nb\n"},
        {"LF file", "x\n", "a\nb\n"},
        {"CR LF file", "x\r\n", "a\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        std::string name;
        if (!c.file.empty()) {
            name = here / "first.txt";
            WriteFile(name, c.file);
        }
        auto e = Open(name);
        Retype(*e, "a\r\nb\r\n");
        const std::string copy = here / "copy.txt";
        ScriptedPrompt prompt({cmOK});
        prompt.OnRecord = [&](uint16_t kind, void* info) {
            if (kind == epSaveAs) static_cast<FileNameField*>(info)->Set(copy);
        };
        ASSERT_TRUE(e->SaveTextAs());
        EXPECT_EQ(ReadFile(copy), c.saved);
        EXPECT_EQ(TextOf(*e), "a\r\nb\r\n") << "the text in memory is not changed by saving";
    }
}

}  // namespace

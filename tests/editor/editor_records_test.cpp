// Stream records 70-74 and the memo's data record: round trips, their loading rules, and data
// that does not fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_types.h"
#include "editor/editor_window.h"
#include "editor/file_editor_view.h"
#include "editor/memo_view.h"
#include "editor/position_indicator.h"
#include "framework/framework_types.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/memory_terminal.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/scroll_bar.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/file_test_support.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::ScriptedPrompt;
using editor_test::TempDir;
using editor_test::TextOf;
using editor_test::WriteFile;

namespace {

// The constructor registers the framework and editor types, so Put and GetAs can map stream type
// ids to classes. Stored writes one object into a memory stream and returns its bytes. Loaded
// reads them back as T and checks that the stream stayed good.
class EditorRecordsTest : public ::testing::Test {
  protected:
    EditorRecordsTest() {
        RegisterFrameworkTypes();
        RegisterEditorClasses();
    }

    static std::vector<uint8_t> Stored(const TStreamable* object) {
        TMemoryStream out;
        out.Put(object);
        EXPECT_TRUE(out.Ok());
        return out.Bytes();
    }
    template <typename T>
    static std::unique_ptr<T> Loaded(const std::vector<uint8_t>& bytes) {
        TMemoryStream in(bytes);
        std::unique_ptr<T> object = in.GetAs<T>();
        EXPECT_TRUE(in.Ok());
        return object;
    }

    TempDir dir;
};

TEST_F(EditorRecordsTest, EditorWindowRoundTripRereadsTheFileAndRestoresTheSelection) {
    const std::string path = dir / "doc.txt";
    WriteFile(path, "alpha\r\nbeta\r\ngamma\r\n");
    EditorWindow window(TRect(2, 1, 42, 11), path, 5);
    // "alpha" plus CR LF is 7 bytes, so 7..11 is "beta".
    window.EditorPane->SelectRange(7, 11, true);
    const std::vector<uint8_t> bytes = Stored(&window);

    auto loaded = Loaded<EditorWindow>(bytes);
    ASSERT_NE(loaded, nullptr);
    FileEditorView* e = loaded->EditorPane;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Owner, loaded.get());
    EXPECT_EQ(loaded->Number, 5);
    EXPECT_EQ(loaded->GetBounds(), TRect(2, 1, 42, 11));
    EXPECT_TRUE(loaded->Options & ofTileable);
    EXPECT_EQ(e->FilePath.Get(), path);
    EXPECT_EQ(TextOf(*e), "alpha\r\nbeta\r\ngamma\r\n");
    EXPECT_EQ(e->MarkStart, 7);
    EXPECT_EQ(e->MarkEnd, 11);
    EXPECT_EQ(e->CursorOfs, 7);
    EXPECT_TRUE(e->UndoOn);
    // The peer references lead to the loaded window's own bars and indicator.
    ASSERT_NE(e->HorzBar, nullptr);
    ASSERT_NE(e->VertBar, nullptr);
    ASSERT_NE(e->PosIndicator, nullptr);
    EXPECT_EQ(e->HorzBar->Owner, loaded.get());
    // The bounds are in the window's own coordinates, laid out from its 40 x 10 size: the
    // horizontal bar is 18..w-2 on row h-1, the vertical bar is column w-1 over rows 1..h-2, and
    // the indicator is columns 2..15 on row h-1.
    EXPECT_EQ(e->HorzBar->GetBounds(), TRect(18, 9, 38, 10));
    EXPECT_EQ(e->VertBar->GetBounds(), TRect(39, 1, 40, 9));
    EXPECT_EQ(e->PosIndicator->GetBounds(), TRect(2, 9, 16, 10));
    EXPECT_TRUE(e->Valid(cmValid));

    // Storing the loaded window again gives the same bytes.
    EXPECT_EQ(Stored(loaded.get()), bytes);
}

TEST_F(EditorRecordsTest, SelectionBeyondTheShrunkFileRestoresNone) {
    const std::string path = dir / "shrink.txt";
    WriteFile(path, "0123456789");
    EditorWindow window(TRect(0, 0, 40, 10), path, 1);
    window.EditorPane->SelectRange(4, 9, false);
    const std::vector<uint8_t> bytes = Stored(&window);
    // The file shrinks to 4 bytes after storing. The stored 4..9 no longer fits, so the selection
    // is dropped and the cursor goes to the start.
    WriteFile(path, "0123");
    auto loaded = Loaded<EditorWindow>(bytes);
    ASSERT_NE(loaded, nullptr);
    FileEditorView* e = loaded->EditorPane;
    EXPECT_EQ(TextOf(*e), "0123");
    EXPECT_EQ(e->MarkStart, 0);
    EXPECT_EQ(e->MarkEnd, 0);
    EXPECT_EQ(e->CursorOfs, 0);
}

// The kind of line ends is not in the record: a restored window decides it from the file as it
// is now.
TEST_F(EditorRecordsTest, RestoredWindowTakesTheLineEndsOfTheFileAsItIsNow) {
    struct Case {
        std::string whenStored;
        std::string whenLoaded;
        std::string held;
    };
    // A file with mixed line ends is held exactly as read, while an LF-only file is held as CR LF.
    // Either way, saving writes the file back in the form it had when loaded.
    const std::vector<Case> cases = {
        {"a\nb\n", "a\r\nb\n", "a\r\nb\n"},
        {"a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whenLoaded);
        const std::string path = dir / "kind.txt";
        WriteFile(path, c.whenStored);
        EditorWindow window(TRect(0, 0, 40, 10), path, 1);
        const std::vector<uint8_t> bytes = Stored(&window);
        WriteFile(path, c.whenLoaded);
        auto loaded = Loaded<EditorWindow>(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(TextOf(*loaded->EditorPane), c.held);
        // The record is the same whatever the file now holds, showing the line-end kind is not
        // part of it.
        EXPECT_EQ(Stored(loaded.get()), bytes);
        ASSERT_TRUE(loaded->EditorPane->SaveText());
        EXPECT_EQ(editor_test::ReadFile(path), c.whenLoaded);
    }
}

TEST_F(EditorRecordsTest, FileGoneSinceTheRecordWasWrittenMakesTheEditorInvalid) {
    const std::string path = dir / "gone.txt";
    WriteFile(path, "text");
    EditorWindow window(TRect(0, 0, 40, 10), path, 1);
    const std::vector<uint8_t> bytes = Stored(&window);
    // Removing the file between storing and loading makes the reread fail. A window still comes
    // back, with one epReadError request, but it fails Valid.
    unlink(path.c_str());
    ScriptedPrompt prompt;
    auto loaded = Loaded<EditorWindow>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epReadError});
    EXPECT_FALSE(loaded->Valid(cmValid));
}

// An untitled document has no file: its record loads as an empty, valid, untitled editor
// without asking anything, as a new one starts.
TEST_F(EditorRecordsTest, UntitledWindowLoadsEmptyWithoutReadingAFile) {
    EditorWindow window(TRect(0, 0, 40, 10), "", 2);
    // Text typed into an untitled editor is not in its record, so the loaded editor is empty.
    ASSERT_TRUE(window.EditorPane->InsertBlock("not stored", 10, false));
    ScriptedPrompt prompt;
    auto loaded = Loaded<EditorWindow>(Stored(&window));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(prompt.kinds.empty());
    EXPECT_TRUE(loaded->Valid(cmValid));
    EXPECT_TRUE(loaded->EditorPane->FilePath.Empty());
    EXPECT_EQ(TextOf(*loaded->EditorPane), "");
    EXPECT_EQ(loaded->GetTitle(80), "Untitled");
}

TEST_F(EditorRecordsTest, LoadedWindowDrawsOnceExposed) {
    term::MemoryTerminal terminal(term::ScreenSize{50, 12});
    TApplication app(terminal);
    const std::string path = dir / "shown.txt";
    WriteFile(path, "shown text");
    EditorWindow window(TRect(0, 0, 40, 8), path, 1);
    auto loaded = Loaded<EditorWindow>(Stored(&window));
    // The loaded editor's updates stay locked until it is inserted and first exposed. Only after
    // the desktop takes it and events are pumped does its text reach the screen.
    EXPECT_EQ(loaded->EditorPane->UpdateLock, 1);  // batched until first exposed
    TProgram::Desktop->Insert(std::move(loaded));
    app.PumpEvents();
    app.Flush();
    std::string all;
    for (int y = 0; y < 12; ++y) all += terminal.RowText(y) + "\n";
    EXPECT_NE(all.find("shown text"), std::string::npos) << all;
}

TEST_F(EditorRecordsTest, MemoRecordCarriesItsText) {
    MemoView memo(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 100);
    ASSERT_TRUE(memo.InsertBlock("memo\r\ntext", 10, false));
    // A cursor at 3 puts the gap inside the text, so storing must join both halves into one run.
    memo.SelectRange(3, 3, false);  // text on both sides of the gap
    memo.UndoOn = false;
    const std::vector<uint8_t> bytes = Stored(&memo);
    // type id, view (22), three peer references, BufferSize, UndoOn, length, text
    ASSERT_EQ(bytes.size(), 2u + 22 + 6 + 2 + 1 + 2 + 10);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, idMemoView);
    EXPECT_EQ(bytes[30] | bytes[31] << 8, 100);
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(bytes[33] | bytes[34] << 8, 10);
    EXPECT_EQ(std::string(bytes.begin() + 35, bytes.end()), "memo\r\ntext");

    auto loaded = Loaded<MemoView>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->BufferSize, 100);
    EXPECT_FALSE(loaded->UndoOn);
    EXPECT_EQ(TextOf(*loaded), "memo\r\ntext");

    // A stated text longer than the memo is cut to its capacity; the stream stays in step.
    std::vector<uint8_t> damaged = bytes;
    // This sets the stated capacity to 4 while the length stays 10. The load keeps the first 4
    // bytes but still reads all 10, so nothing is left in the stream.
    damaged[30] = 4;
    damaged[31] = 0;
    TMemoryStream in(damaged);
    auto cut = in.GetAs<MemoView>();
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(TextOf(*cut), "memo");
}

TEST_F(EditorRecordsTest, EditorViewAndIndicatorRecords) {
    // A view with no peers round-trips its capacity and bounds and loads as an empty, valid
    // editor.
    EditorView plain(TRect(1, 2, 30, 8), nullptr, nullptr, nullptr, 300);
    auto loaded = Loaded<EditorView>(Stored(&plain));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->BufferSize, 300);
    EXPECT_TRUE(loaded->Valid(cmValid));
    EXPECT_EQ(loaded->GetBounds(), TRect(1, 2, 30, 8));
    EXPECT_EQ(loaded->TextLen, 0);

    PositionIndicator indicator(TRect(2, 9, 16, 10));
    indicator.SetPosition(TextPoint{4, 7}, true);
    const std::vector<uint8_t> bytes = Stored(&indicator);
    // The indicator's record is only the type id and the 22 view bytes. Its shown position is not
    // stored and loads as the default, not marked dirty.
    EXPECT_EQ(bytes.size(), 2u + 22);
    auto back = Loaded<PositionIndicator>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBounds(), TRect(2, 9, 16, 10));
    EXPECT_EQ(back->ShownPos, TextPoint{});
    EXPECT_FALSE(back->ShownDirty);
}

TEST(MemoViewTest, DataRecord) {
    MemoView memo(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 100);
    ASSERT_TRUE(memo.InsertBlock("0123456789", 10, false));
    memo.SelectRange(5, 5, false);
    // The data record is a 2-byte length plus the 100-byte capacity, 102 bytes in all.
    ASSERT_EQ(memo.DataSize(), 102);
    // Filling with 0xEE makes any byte GetData leaves unwritten show up; the check expects the 90
    // bytes after the text to be zeroed.
    std::vector<uint8_t> record(102, 0xEE);
    memo.GetData(std::as_writable_bytes(std::span(record)));
    EXPECT_EQ(record[0], 10);
    EXPECT_EQ(record[1], 0);
    EXPECT_EQ(std::string(record.begin() + 2, record.begin() + 12), "0123456789");
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 12, record.end()), std::vector<uint8_t>(90, 0));

    // A stated length beyond the record's 100 text bytes is cut to them.
    std::vector<uint8_t> big(102, 'z');
    // 0x01F4 is 500, more than the 100 text bytes the record holds, so the length is cut to 100.
    // Setting data this way leaves the memo not dirty.
    big[0] = 0xF4;
    big[1] = 0x01;  // 500
    memo.SetData(std::as_bytes(std::span(big)));
    EXPECT_EQ(memo.TextLen, 100);
    EXPECT_EQ(TextOf(memo), std::string(100, 'z'));
    EXPECT_FALSE(memo.Dirty);
}

TEST(MemoViewTest, TabIsLeftToTheDialogCtrlITypesATab) {
    MemoView memo(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 100);
    TEvent tab{};
    tab.What = evKeyDown;
    tab.KeyDown.KeyCode = kbTab;
    memo.HandleEvent(tab);
    EXPECT_EQ(tab.What, evKeyDown);
    EXPECT_EQ(memo.TextLen, 0);
    TEvent ctrlI{};
    ctrlI.What = evKeyDown;
    ctrlI.KeyDown.KeyCode = kbCtrlI;
    memo.HandleEvent(ctrlI);
    EXPECT_EQ(ctrlI.What, evNothing);
    EXPECT_EQ(TextOf(memo), "\t");
}

}  // namespace

// Editing: insertion, deletion, typing, line breaks, selection, undo, clipboard, memory limits.
#include <gtest/gtest.h>

#include <string>

#include "editor/edit_memory.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/growing_editor.h"

using editor_test::Invariants;
using editor_test::MakeEditor;
using editor_test::PromptRecorder;
using editor_test::TextOf;

namespace {

void Type(EditorView& e, const std::string& s) {
    for (char c : s) e.InsertChar(static_cast<uint8_t>(c), false);
}

void Exec(EditorView& e, uint16_t command, int times = 1, uint16_t mode = 0) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(e.ExecuteCommand(command, mode));
}

void Put(EditorView& e, uint16_t cursor) {
    e.SelectRange(cursor, cursor, false);
}

}  // namespace

TEST(EditorEditing, TypeThreeThenUndo) {
    auto e = MakeEditor("xy");
    Put(*e, 1);
    Type(*e, "abc");
    EXPECT_EQ(TextOf(*e), "xabcy");
    EXPECT_TRUE(e->Dirty);
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "xy");
    EXPECT_FALSE(e->HasSelectedText());
    EXPECT_EQ(e->UndoInserted + e->UndoDeleted, 0);
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, TypingOverSelectionThenUndoRestoresItSelected) {
    auto e = MakeEditor("one word here");
    e->SelectRange(4, 8, false);
    Type(*e, "X");
    EXPECT_EQ(TextOf(*e), "one X here");
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "one word here");
    EXPECT_EQ(e->MarkStart, 4);
    EXPECT_EQ(e->MarkEnd, 8);
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, UndoAfterRubbingOutOwnInsertionsRestoresNothing) {
    auto e = MakeEditor("old");
    Put(*e, 3);
    Type(*e, "12345");
    Exec(*e, cmRubOut, 3);
    EXPECT_EQ(TextOf(*e), "old12");
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "old");
    EXPECT_FALSE(e->HasSelectedText());
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, UndoAfterRubbingOutOldCharactersRestoresThemSelected) {
    auto e = MakeEditor("abcdef");
    Put(*e, 4);
    Exec(*e, cmRubOut, 2);
    EXPECT_EQ(TextOf(*e), "abef");
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "abcdef");
    EXPECT_EQ(e->MarkStart, 2);
    EXPECT_EQ(e->MarkEnd, 4);
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, UndoJoinsDeletionsOnBothSidesOfTheCursor) {
    auto e = MakeEditor("abcdefgh");
    Put(*e, 4);
    Exec(*e, cmEraseChar, 2);  // e, f
    Exec(*e, cmRubOut, 1);     // d
    Type(*e, "XY");
    Exec(*e, cmRubOut, 3);  // Y, X, c
    EXPECT_EQ(TextOf(*e), "abgh");
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "abcdefgh");
    EXPECT_EQ(e->MarkStart, 2);
    EXPECT_EQ(e->MarkEnd, 6);
}

TEST(EditorEditing, MovingTheCursorEndsTheUndoRecord) {
    auto e = MakeEditor("abcdef");
    Exec(*e, cmEraseChar, 3);
    Exec(*e, cmGoCharRight);
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "def");
    EXPECT_FALSE(e->HasSelectedText());
}

TEST(EditorEditing, Overwrite) {
    auto e = MakeEditor("ab\tc\r\nx");
    Exec(*e, cmToggleOverwrite);
    EXPECT_TRUE(e->OverwriteOn);
    Type(*e, "XYZ");  // replaces a, b and the tab
    EXPECT_EQ(TextOf(*e), "XYZc\r\nx");
    Type(*e, "12");  // the c, then at the line's end it inserts
    EXPECT_EQ(TextOf(*e), "XYZ12\r\nx");
    Exec(*e, cmUndo);
    EXPECT_EQ(TextOf(*e), "ab\tc\r\nx");
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, BreakLineWithAutoIndent) {
    struct Case {
        uint16_t cursor;
        const char* expected;
    };
    for (Case c :
         {Case{5, "  \tab\r\n  \tcd"}, Case{1, " \r\n  \tabcd"}, Case{0, "\r\n  \tabcd"}}) {
        auto e = MakeEditor("  \tabcd");
        Exec(*e, cmToggleAutoIndent);
        Put(*e, c.cursor);
        Exec(*e, cmBreakLine);
        EXPECT_EQ(TextOf(*e), c.expected) << c.cursor;
        EXPECT_TRUE(Invariants(*e));
    }
    auto plain = MakeEditor("  ab");
    Put(*plain, 3);
    Exec(*plain, cmBreakLine);
    EXPECT_EQ(TextOf(*plain), "  a\r\nb");
}

TEST(EditorEditing, BreakLineOverASelectionIndentsFromTheLineItLandsIn) {
    // The break replaces a selection that began on an earlier, unindented line; the new line
    // gets that line's (empty) indentation, not bytes left in the gap.
    auto e = MakeEditor("xx\r\n    abc");
    Exec(*e, cmToggleAutoIndent);
    e->SelectRange(1, 9, false);
    Exec(*e, cmBreakLine);
    EXPECT_EQ(TextOf(*e), "x\r\nbc");
    auto f = MakeEditor(" \tab\r\n    abc");
    Exec(*f, cmToggleAutoIndent);
    f->SelectRange(3, 11, false);
    Exec(*f, cmBreakLine);
    EXPECT_EQ(TextOf(*f), " \ta\r\n \tbc");
    EXPECT_TRUE(Invariants(*f));
}

TEST(EditorEditing, ShiftMovementsExtendTheSelection) {
    auto e = MakeEditor("abcdef");
    Exec(*e, cmGoCharRight, 3, selExtend);
    EXPECT_EQ(e->MarkStart, 0);
    EXPECT_EQ(e->MarkEnd, 3);
    EXPECT_EQ(e->CursorOfs, 3);
    Exec(*e, cmGoCharLeft, 1, selExtend);
    EXPECT_EQ(e->MarkEnd, 2);
    Exec(*e, cmGoCharLeft, 3, selExtend);  // crosses the anchor
    EXPECT_EQ(e->MarkStart, 0);
    EXPECT_EQ(e->MarkEnd, 0);
    Exec(*e, cmGoTextEnd, 1, selExtend);
    Exec(*e, cmGoCharLeft);  // without Shift the selection collapses
    EXPECT_FALSE(e->HasSelectedText());
    EXPECT_EQ(e->CursorOfs, 5);
}

TEST(EditorEditing, BlockMarkingExtendsUntilAnEdit) {
    auto e = MakeEditor("abcdef");
    Exec(*e, cmMarkBlock);
    EXPECT_TRUE(e->BlockMode);
    Exec(*e, cmUnmarkBlock);
    EXPECT_FALSE(e->BlockMode);
    Exec(*e, cmMarkBlock);
    Type(*e, "x");
    EXPECT_FALSE(e->BlockMode);
}

TEST(EditorEditing, LineSelection) {
    auto e = MakeEditor("one\r\ntwo\r\nsix");
    e->MoveCursorTo(6, selLines);  // a double click on the middle line
    EXPECT_EQ(e->MarkStart, 5);
    EXPECT_EQ(e->MarkEnd, 10);
    e->MoveCursorTo(11, selLines | selExtend);  // dragging into the last line
    EXPECT_EQ(e->MarkStart, 5);
    EXPECT_EQ(e->MarkEnd, 13);
    // Above the anchor: the anchor (a line start) rounds to itself, so the first line alone.
    e->MoveCursorTo(1, selLines | selExtend);
    EXPECT_EQ(e->MarkStart, 0);
    EXPECT_EQ(e->MarkEnd, 5);
    EXPECT_EQ(e->CursorOfs, 0);
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, DeletionCommands) {
    struct Case {
        const char* name;
        uint16_t command;
        uint16_t start, end;  // selection, cursor at end
        const char* expected;
    };
    const char* text = "ab cd\r\nef gh";
    for (Case c : {
             Case{"rubout with selection", cmRubOut, 1, 4, "ad\r\nef gh"},
             Case{"rubout", cmRubOut, 4, 4, "ab d\r\nef gh"},
             Case{"rubout at line start", cmRubOut, 7, 7, "ab cdef gh"},
             Case{"erase char", cmEraseChar, 5, 5, "ab cdef gh"},
             Case{"erase char with selection", cmEraseChar, 0, 3, "cd\r\nef gh"},
             Case{"erase word ignores selection", cmEraseWord, 0, 1, "acd\r\nef gh"},
             Case{"erase to line start", cmEraseToLineStart, 9, 9, "ab cd\r\n gh"},
             Case{"erase to line end", cmEraseToLineEnd, 1, 1, "a\r\nef gh"},
             Case{"erase line", cmEraseLine, 2, 2, "ef gh"},
             Case{"erase last line", cmEraseLine, 9, 9, "ab cd\r\n"},
             Case{"clear", cmClear, 2, 9, "ab gh"},
         }) {
        auto e = MakeEditor(text);
        e->SelectRange(c.start, c.end, false);
        Exec(*e, c.command);
        EXPECT_EQ(TextOf(*e), c.expected) << c.name;
        EXPECT_FALSE(e->HasSelectedText()) << c.name;
        EXPECT_TRUE(Invariants(*e)) << c.name;
        Exec(*e, cmUndo);
        EXPECT_EQ(TextOf(*e), text) << c.name;
    }
}

TEST(EditorEditing, Clipboard) {
    auto clip = MakeEditor("");
    clip->UndoOn = false;
    ClipboardEditor = clip.get();
    auto e = MakeEditor("hello world");
    e->SelectRange(0, 5, false);
    EXPECT_TRUE(e->CopyToClipboard());
    EXPECT_EQ(TextOf(*clip), "hello");
    EXPECT_EQ(clip->MarkStart, 0);
    EXPECT_EQ(clip->MarkEnd, 5);
    EXPECT_FALSE(clip->Dirty);
    EXPECT_EQ(clip->UndoInserted, 0);

    e->SelectRange(6, 11, false);
    e->CutToClipboard();
    EXPECT_EQ(TextOf(*e), "hello ");
    EXPECT_EQ(TextOf(*clip), "world");  // the copy replaced the clipboard's selection

    Exec(*e, cmGoTextStart);
    e->PasteFromClipboard();
    EXPECT_EQ(TextOf(*e), "worldhello ");
    EXPECT_FALSE(e->HasSelectedText());
    EXPECT_EQ(e->CursorOfs, 5);

    // Copying with nothing selected empties the clipboard's selection.
    EXPECT_TRUE(e->CopyToClipboard());
    EXPECT_EQ(TextOf(*clip), "");
    e->PasteFromClipboard();
    EXPECT_EQ(TextOf(*e), "worldhello ");

    // Paste into the clipboard itself does nothing; nor does a copy from it.
    clip->PasteFromClipboard();
    EXPECT_FALSE(clip->CopyToClipboard());
    ClipboardEditor = nullptr;
    EXPECT_FALSE(e->CopyToClipboard());
}

TEST(EditorEditing, FullPlainEditorRefusesInsertion) {
    PromptRecorder prompts;
    auto e = MakeEditor(std::string(100, 'a'), 100);
    Type(*e, "x");
    // Replacing a selection still needs room: the replaced characters are kept for undo.
    e->SelectRange(10, 20, false);
    Type(*e, "y");
    EXPECT_EQ(TextOf(*e), std::string(100, 'a'));
    EXPECT_EQ(prompts.kinds, std::vector<uint16_t>({epNoMemory, epNoMemory}));
    // Deleting is always possible; the deleted characters fill the room until the cursor moves.
    e->SelectRange(10, 20, false);
    e->DeleteSelection();
    Type(*e, "z");
    EXPECT_EQ(prompts.kinds.size(), 3u);
    Exec(*e, cmGoCharLeft);
    Type(*e, "z");
    EXPECT_EQ(TextOf(*e), std::string(9, 'a') + "z" + std::string(81, 'a'));
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorEditing, RefusedInsertionEmptiesTheSelectionAtTheCursor) {
    PromptRecorder prompts;
    auto e = MakeEditor("abcdef", 8);
    e->SelectRange(1, 3, false);
    const char big[] = "XYZW";
    EXPECT_FALSE(e->InsertBlock(big, 4, false));
    EXPECT_EQ(TextOf(*e), "abcdef");
    EXPECT_EQ(e->MarkStart, 3);
    EXPECT_EQ(e->MarkEnd, 3);
    EXPECT_EQ(e->CursorOfs, 3);
    EXPECT_TRUE(Invariants(*e));
    Type(*e, "q");  // the next insertion goes in at the cursor
    EXPECT_EQ(TextOf(*e), "abcqdef");
}

// Typing right after a refused paste over a selection: overwrite replaces only the character
// after the cursor, insertion inserts at the cursor, and the line count stays right.
TEST(EditorEditing, TypingAfterARefusedPaste) {
    struct Case {
        bool cursorAtStart;
        bool overwrite;
        const char* expected;
    };
    for (Case c : {Case{false, true, "ab\rZc\r\nd"}, Case{false, false, "ab\rZ\tc\r\nd"},
                   Case{true, true, "Zb\r\tc\r\nd"}, Case{true, false, "Zab\r\tc\r\nd"}}) {
        SCOPED_TRACE(c.expected);
        PromptRecorder prompts;
        auto clip = MakeEditor("XXXXXXXX", 20);
        clip->UndoOn = false;
        clip->SelectRange(0, 8, false);
        ClipboardEditor = clip.get();
        auto e = MakeEditor("ab\r\tc\r\nd", 12);
        e->SelectRange(0, 3, c.cursorAtStart);  // "ab" and a lone CR
        if (c.overwrite) Exec(*e, cmToggleOverwrite);
        e->PasteFromClipboard();
        EXPECT_EQ(prompts.kinds, std::vector<uint16_t>({epNoMemory}));
        Type(*e, "Z");
        EXPECT_EQ(TextOf(*e), c.expected);
        EXPECT_TRUE(Invariants(*e));
        ClipboardEditor = nullptr;
    }
}

// A refused copy empties the clipboard's selection; the next copy is then all that a paste
// gives, never the old selection joined to it.
TEST(EditorEditing, CopyAfterARefusedCopyReplacesTheClipboardSelection) {
    PromptRecorder prompts;
    auto clip = MakeEditor("", 8);
    clip->UndoOn = false;
    ClipboardEditor = clip.get();
    auto e = MakeEditor("hello world");
    e->SelectRange(0, 5, false);
    EXPECT_TRUE(e->CopyToClipboard());
    e->SelectRange(0, 11, false);
    EXPECT_FALSE(e->CopyToClipboard());  // 11 characters do not fit
    EXPECT_FALSE(clip->HasSelectedText());
    e->SelectRange(6, 9, false);
    EXPECT_TRUE(e->CopyToClipboard());
    EXPECT_EQ(TextOf(*clip), "hellowor");
    e->SelectRange(11, 11, false);
    e->PasteFromClipboard();
    EXPECT_EQ(TextOf(*e), "hello worldwor");
    EXPECT_TRUE(Invariants(*clip));
    ClipboardEditor = nullptr;
}

TEST(EditorEditing, TextNeverPassesTheLimit) {
    PromptRecorder prompts;
    GrowingEditor e(TRect(0, 0, 80, 25));
    ASSERT_TRUE(e.BufferOK);
    std::string block(kMaxBufferSize - 1, 'a');
    ASSERT_TRUE(e.InsertBlock(block.data(), static_cast<uint16_t>(block.size()), false));
    EXPECT_EQ(e.BufferSize, kMaxBufferSize);
    Type(e, "b");
    EXPECT_EQ(e.TextLen, kMaxBufferSize);
    EXPECT_TRUE(prompts.kinds.empty());
    Put(e, 5);
    Type(e, "c");  // 65,521 characters: refused
    EXPECT_EQ(e.TextLen, kMaxBufferSize);
    EXPECT_EQ(prompts.kinds, std::vector<uint16_t>({epNoMemory}));
    EXPECT_EQ(TextOf(e), block + "b");
    // Deleted characters kept for undo count too.
    Exec(e, cmEraseChar);
    Type(e, "d");
    EXPECT_EQ(prompts.kinds.size(), 2u);
    EXPECT_EQ(e.TextLen, kMaxBufferSize - 1);
    EXPECT_TRUE(Invariants(e));
}

TEST(EditorEditing, GrowingBufferRoundsToPages) {
    GrowingEditor e(TRect(0, 0, 80, 25));
    struct Case {
        uint16_t request, size;
    };
    for (Case c : {Case{0, 4096}, Case{1, 4096}, Case{4097, 8192}, Case{61440, 61440},
                   Case{61441, 65520}, Case{65520, 65520}, Case{100, 4096}}) {
        ASSERT_TRUE(e.ResizeBuffer(c.request));
        EXPECT_EQ(e.BufferSize, c.size) << c.request;
    }
}

TEST(EditorEditing, GrowingBufferFollowsTheText) {
    GrowingEditor e(TRect(0, 0, 80, 25));
    std::string text;
    for (int i = 0; i < 900; ++i) text += "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(e.InsertBlock(text.data(), static_cast<uint16_t>(text.size()), false));
    EXPECT_EQ(e.BufferSize, GrowingEditor::Rounded(e.TextLen));
    Exec(e, cmGoTextStart);
    Exec(e, cmEraseLine, 300);
    EXPECT_EQ(TextOf(e), text.substr(text.find("line 300")));
    Exec(e, cmGoLineDown);  // the move drops the saved lines and the buffer shrinks
    EXPECT_EQ(e.BufferSize, GrowingEditor::Rounded(e.TextLen));
    EXPECT_TRUE(Invariants(e));
}

TEST(EditorEditing, UndoInAShrinkingBufferKeepsTheSavedText) {
    // The undo's insertion needs less room than text plus saved characters did, so the buffer
    // shrinks (8192 -> 4096) while the record is already cleared; the saved characters must
    // survive that.
    GrowingEditor e(TRect(0, 0, 80, 25));
    std::string text = std::string(3850, 'a') + std::string(200, 'b');
    ASSERT_TRUE(e.InsertBlock(text.data(), static_cast<uint16_t>(text.size()), false));
    Put(e, 3850);
    Exec(e, cmEraseChar, 200);
    Type(e, std::string(150, 'c'));
    EXPECT_EQ(e.BufferSize, 8192);
    Exec(e, cmUndo);
    EXPECT_EQ(e.BufferSize, 4096);
    EXPECT_EQ(TextOf(e), text);
    EXPECT_EQ(e.MarkStart, 3850);
    EXPECT_EQ(e.MarkEnd, 4050);
    EXPECT_TRUE(Invariants(e));
}

TEST(EditorEditing, NoMemoryAtConstruction) {
    PromptRecorder prompts;
    editmem::ForceNoMemory(true);
    EditorView e(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 100);
    editmem::ForceNoMemory(false);
    EXPECT_FALSE(e.BufferOK);
    EXPECT_EQ(e.BufferSize, 0);
    EXPECT_FALSE(e.Valid(cmValid));
    EXPECT_FALSE(e.Valid(cmClose));
    EXPECT_EQ(prompts.kinds, std::vector<uint16_t>({epNoMemory}));
    Type(e, "x");  // refused, nothing written
    EXPECT_EQ(e.TextLen, 0);
    EXPECT_EQ(NoPrompt(epFind, nullptr), cmCancel);
}

TEST(EditorEditing, GrowthRefusedWhenTheSystemRefuses) {
    PromptRecorder prompts;
    GrowingEditor e(TRect(0, 0, 80, 25));
    std::string text(4096, 'a');
    ASSERT_TRUE(e.InsertBlock(text.data(), 4096, false));
    editmem::ForceNoMemory(true);
    Type(e, "b");
    editmem::ForceNoMemory(false);
    EXPECT_EQ(TextOf(e), text);
    EXPECT_EQ(prompts.kinds, std::vector<uint16_t>({epNoMemory}));
}

TEST(EditorEditing, AnLfAfterATrailingCrJoinsItsLineBreak) {
    // Inserting LF right after a CR that ended the text makes a CR LF pair: the cursor's line
    // starts after the LF.
    auto e = MakeEditor("a\r");
    Put(*e, 2);
    ASSERT_TRUE(e->InsertBlock("\nb", 2, false));
    EXPECT_EQ(e->PaintOfs, 3);
    EXPECT_EQ(e->CursorPos.x, 1);
    EXPECT_TRUE(Invariants(*e));
}

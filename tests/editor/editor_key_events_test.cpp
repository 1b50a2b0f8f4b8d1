// Keys through the whole event path: the key tables, the prefix keys, typing and the commands.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_util.h"
#include "tests/editor/editor_view_support.h"

namespace {

// A key code together with its shift-state bits; by default no shift key is held.
struct Press {
    uint16_t code;
    uint8_t shift = 0;
};

// A text with "|" marking the cursor (and "[" "]" a selection with the cursor at its end).
struct KeyCase {
    const char* name;
    const char* before;
    // The keys are pressed in order before the text is checked.
    std::vector<Press> keys;
    const char* after;
};

// Marked("abcdef" with 0 to 3 selected and the cursor at 3) gives "[abc]|def"; with no selection
// only "|" goes in at the cursor.
std::string Marked(const EditorView& e) {
    std::string t = editor_test::TextOf(e);
    if (e.HasSelectedText()) {
        // The end marker goes in first, so that MarkStart, the smaller offset, still points at the
        // same character.
        t.insert(e.MarkEnd, e.CursorOfs == e.MarkEnd ? "]|" : "]");
        t.insert(e.MarkStart, e.CursorOfs == e.MarkStart ? "|[" : "[");
    } else {
        t.insert(e.CursorOfs, "|");
    }
    return t;
}

constexpr uint8_t kShift = term::kbLeftShift;

}  // namespace

TEST_F(EditorViewTest, KeySequences) {
    // Each case starts from its before text with the cursor at the bar, and must end at its after
    // text with no prefix key left pending.
    const std::vector<KeyCase> cases = {
        {"typing", "ab|", {{'c'}, {' '}, {kbTab}, {kbCtrlI}}, "abc \t\t|"},
        {"ctrl+backspace types 127", "a|", {{kbCtrlBack}}, "a\x7f|"},
        {"enter", "ab|cd", {{kbEnter}}, "ab\r\n|cd"},
        {"backspace and del", "abc|def", {{kbBack}, {kbDel}}, "ab|ef"},
        {"shift+right selects",
         "|abcdef",
         {{kbRight, kShift}, {kbRight, kShift}, {kbRight, kShift}},
         "[abc]|def"},
        {"shift+left shrinks",
         "|abcdef",
         {{kbRight, kShift}, {kbRight, kShift}, {kbRight, kShift}, {kbLeft, kShift}},
         "[ab]|cdef"},
        {"shift+keypad 4 extends left", "abc|", {{0x4B34, kShift}}, "ab|[c]"},
        {"backspace deletes the selection only",
         "abc|def",
         {{kbLeft, kShift}, {kbLeft, kShift}, {kbBack}},
         "a|def"},
        {"ctrl+t ignores the selection", "ab|cd ef", {{kbLeft, kShift}, {kbCtrlT}}, "a|ef"},
        {"ctrl+y on the last line", "one\r\ntw|o", {{kbCtrlY}}, "one\r\n|"},
        {"ctrl+y takes the line break", "o|ne\r\ntwo", {{kbCtrlY}}, "|two"},
        {"ctrl+q y", "ab|cd\r\nx", {{kbCtrlQ}, {0x1579}}, "ab|\r\nx"},
        {"ctrl+q ctrl+h", "ab|cd", {{kbCtrlQ}, {kbCtrlH}}, "|cd"},
        {"ctrl+q r and c",
         "a|b\r\ncd",
         {{kbCtrlQ}, {0x1372}, {'x'}, {kbCtrlQ}, {kbCtrlC}},
         "xab\r\ncd|"},
        {"ctrl+k x types x", "ab|", {{kbCtrlK}, {0x2D78}}, "abx|"},
        {"ctrl+q ctrl+k passes on", "ab|", {{kbCtrlQ}, {kbCtrlK}, {'z'}}, "abz|"},
        {"ctrl+k b marks a block", "|abcd", {{kbCtrlK}, {0x3062}, {kbRight}, {kbRight}}, "[ab]|cd"},
        {"ctrl+k h unmarks",
         "|abcd",
         {{kbCtrlK}, {0x3062}, {kbRight}, {kbCtrlK}, {0x2368}},
         "a|bcd"},
        {"undo", "ab|", {{'x'}, {'y'}, {kbCtrlU}}, "ab|"},
        {"overwrite", "|abc", {{kbIns}, {'x'}, {kbIns}, {'y'}}, "xy|bc"},
        {"auto-indent", "  ab|", {{kbCtrlO}, {kbEnter}}, "  ab\r\n  |"},
        {"wordstar moves",
         "|one two\r\nthree",
         {{kbCtrlX}, {kbCtrlF}, {kbCtrlD}, {kbCtrlS}, {kbCtrlE}},
         "one |two\r\nthree"},
        {"home and end", "ab|cd", {{kbHome}, {'<'}, {kbEnd}, {'>'}}, "<abcd>|"},
        {"ctrl+pgdn, ctrl+pgup",
         "a|b\r\ncd",
         {{kbCtrlPgDn}, {'1'}, {kbCtrlPgUp}, {'0'}},
         "0|ab\r\ncd1"},
        {"escape is left alone", "ab|", {{kbEsc}}, "ab|"},
    };
    for (const KeyCase& c : cases) {
        std::string before = c.before;
        // Once the bar is removed, its index is the cursor's offset in the text.
        size_t bar = before.find('|');
        before.erase(bar, 1);
        Open(before);
        editor->SelectRange(static_cast<uint16_t>(bar), static_cast<uint16_t>(bar), false);
        for (const Press& p : c.keys) Key(p.code, p.shift);
        // Pump delivers the queued key events to the editor.
        Pump();
        EXPECT_EQ(Marked(*editor), c.after) << c.name;
        // A prefix key such as Ctrl+Q or Ctrl+K must be used up by the key after it, so no case
        // may leave one half-entered.
        EXPECT_EQ(editor->PrefixState, 0) << c.name;
        EXPECT_TRUE(editor_test::Invariants(*editor)) << c.name;
        // The window is closed so that the next case opens a fresh editor.
        window->Close();
        Pump();
    }
}

TEST_F(EditorViewTest, PageKeysMoveByTheViewHeightLessOne) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "l" + std::to_string(i) + "\r\n";
    Open(text);
    // Thirty lines and the empty last line do not fit 6 rows; each page key moves the cursor 5
    // lines, the height less one.
    Keys({kbPgDn});
    EXPECT_EQ(editor->CursorPos.y, 5);
    Keys({kbPgDn, kbPgDn});
    EXPECT_EQ(editor->CursorPos.y, 15);
    EXPECT_TRUE(editor->IsCursorVisible());
    // Ctrl+R pages up by the same 5 lines, from 15 to 10.
    Keys({kbCtrlR});
    EXPECT_EQ(editor->CursorPos.y, 10);
}

TEST_F(EditorViewTest, CommandsFromElsewhere) {
    Open("abc");
    // A command the editor does not know is left for the application.
    TEvent e;
    e.What = evCommand;
    e.Message.Command = 1016;
    editor->HandleEvent(e);
    // HandleEvent leaves What as it was when it does not take the event.
    EXPECT_EQ(e.What, evCommand);
    // The standard editing commands from a menu.
    auto owned = std::make_unique<EditorView>(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 200);
    EditorView* clip = owned.get();
    clip->UndoOn = false;
    // clip, with undo off, serves as the clipboard for the copy and the pastes.
    ClipboardEditor = clip;
    editor->SelectRange(0, 2, false);
    // Copy puts "ab" on the clipboard, the cursor goes to the end, 3, and two pastes turn "abc"
    // into "abcab" and then "abcabab".
    for (uint16_t command : {cmCopy, cmGoTextEnd, cmPaste, cmPaste}) {
        TEvent c;
        c.What = evCommand;
        c.Message.Command = command;
        editor->HandleEvent(c);
        // A command the editor handles is cleared from the event.
        EXPECT_EQ(c.What, evNothing);
    }
    EXPECT_EQ(editor_test::TextOf(*editor), "abcabab");
    EXPECT_EQ(editor_test::TextOf(*clip), "ab");
    Keys({kbShiftDel});  // cut with nothing selected: the clipboard's selection empties
    EXPECT_FALSE(clip->HasSelectedText());
    ClipboardEditor = nullptr;
}

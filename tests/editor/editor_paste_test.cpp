// Text pasted into the terminal, the mouse wheel, and copies that go to the system clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/editor/editor_test_util.h"
#include "tests/editor/editor_view_support.h"

using editor_test::PromptRecorder;
using editor_test::TextOf;

namespace {

// Both helpers only queue input; the caller's Pump delivers it. The wheel is always aimed two
// cells into the editor from its origin.
class EditorPasteTest : public EditorViewTest {
  protected:
    void Paste(const std::string& text) { terminal.PushPaste(text); }
    void Wheel(uint16_t direction, uint8_t shift = 0) {
        terminal.PushWheel(Origin().x + 2, Origin().y + 2, direction, shift);
    }
};

// Opens text with the cursor at the '|' (removed); a second '|' ends a selection from the first.
struct Marked {
    std::string text;
    uint16_t start;
    uint16_t end;
};

// The text must hold at least one '|'. The second '|' is searched for after the first is erased,
// so its index is already shifted. For example, "keep |old| keep" gives start 5 and end 8. With
// one '|', start equals end, which is a bare cursor.
Marked Mark(std::string text) {
    const size_t first = text.find('|');
    text.erase(first, 1);
    size_t second = text.find('|');
    if (second == std::string::npos) {
        second = first;
    } else {
        text.erase(second, 1);
    }
    return {text, static_cast<uint16_t>(first), static_cast<uint16_t>(second)};
}

TEST_F(EditorPasteTest, APasteIsInsertedAsItsLinesWithoutIndentOrOverwrite) {
    struct Case {
        const char* name;
        std::string before;  // cursor at '|', a selection between two
        std::string paste;
        bool overwrite;
        std::string after;  // cursor at '|'
    };
    // Auto-indent is on, but pasted lines keep their own leading spaces. LF, CR and CR LF each
    // become one CR LF, so "\n\r" in the mixed case is two line ends and makes a blank line.
    const Case cases[] = {
        {"LF lines under auto-indent", "    if (x) {|", "\n        a;\n    }\nz", false,
         "    if (x) {\r\n        a;\r\n    }\r\nz|"},
        {"CR LF lines", "|end", "one\r\ntwo\r\n", false, "one\r\ntwo\r\n|end"},
        {"CR lines and a blank line", "x|", "\ra\r\rb", false, "x\r\na\r\n\r\nb|"},
        {"mixed line ends", "|", "a\r\nb\nc\rd\n\re", false, "a\r\nb\r\nc\r\nd\r\n\r\ne|"},
        {"replaces the selection", "keep |old| keep", "new\nline", false, "keep new\r\nline| keep"},
        {"overwrite inserts", "ab|cdef", "XY\tZ", true, "abXY\tZ|cdef"},
    };
    for (const Case& c : cases) {
        const Marked before = Mark(c.before);
        const Marked after = Mark(c.after);
        // Each case opens its own window, so the overwrite toggle and the undo history never carry
        // over to the next case.
        Open(before.text);
        editor->AutoIndentOn = true;
        if (c.overwrite) editor->ToggleOverwrite();
        // With start equal to end this just places the cursor; otherwise the paste replaces the
        // range.
        editor->SelectRange(before.start, before.end, false);
        Paste(c.paste);
        Pump();
        EXPECT_EQ(TextOf(*editor), after.text) << c.name;
        EXPECT_EQ(editor->CursorOfs, after.start) << c.name;
        EXPECT_FALSE(editor->HasSelectedText()) << c.name;
        EXPECT_TRUE(editor_test::Invariants(*editor)) << c.name;
        // One Ctrl+U takes the whole paste back, and a replaced selection comes back selected.
        Keys({kbCtrlU});
        EXPECT_EQ(TextOf(*editor), before.text) << c.name;
        EXPECT_EQ(editor->MarkStart, before.start) << c.name;
        EXPECT_EQ(editor->MarkEnd, before.end) << c.name;
        // Removing the window before the next Open leaves one editor window on the desktop per
        // case.
        TProgram::Desktop->Delete(window);
    }
}

TEST_F(EditorPasteTest, AManyLinePasteIsOneRedrawAndEndsAPrefixKey) {
    Open("start\r\n");
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "pasted line " + std::to_string(i) + "\n";
    // Resetting the counter here counts only the redraws caused by the paste.
    editor->Draws = 0;
    // The paste arrives while Ctrl+K waits for its second key.
    Key(kbCtrlK);  // a block prefix waiting for its second key
    Paste(lines);
    Pump();
    EXPECT_EQ(editor->Draws, 1);  // the view scrolled to the cursor in the same redraw
    EXPECT_EQ(editor->CursorPos.y, 40);
    EXPECT_TRUE(editor->IsCursorVisible());
    Type("B");  // a letter, not Ctrl+K B
    const std::string text = TextOf(*editor);
    EXPECT_EQ(text.substr(text.size() - 24), "pasted line 39\r\nBstart\r\n");
}

TEST_F(EditorPasteTest, APasteThatWouldPassTheLimitIsRefusedWhole) {
    PromptRecorder prompts;
    // The text leaves exactly 100 bytes of room in an editor whose capacity is kMaxBufferSize.
    const std::string text(kMaxBufferSize - 100, 'x');
    struct Case {
        const char* name;
        std::string paste;
        bool fits;
    };
    const Case cases[] = {
        {"exactly to the limit", std::string(100, 'a'), true},
        {"one byte over", std::string(101, 'a'), false},
        // 60 LFs become 120 bytes once they are CR LF.
        {"over once its line ends are CR LF", std::string(60, '\n'), false},
        {"200 KB", std::string(200 * 1024, 'b'), false},
    };
    for (const Case& c : cases) {
        Open(text, 30, 8, kMaxBufferSize);
        editor->SelectRange(50, 50, false);
        // The recorder lives across cases, so its list is cleared here to count only this case's
        // requests.
        prompts.kinds.clear();
        Paste(c.paste);
        Pump();
        if (c.fits) {
            EXPECT_EQ(editor->TextLen, kMaxBufferSize) << c.name;
            EXPECT_TRUE(prompts.kinds.empty()) << c.name;
        } else {
            // A refused paste changes nothing. It raises one epNoMemory request (the recorder
            // answers cmCancel) and leaves the cursor where SelectRange put it.
            EXPECT_EQ(TextOf(*editor), text) << c.name;
            EXPECT_EQ(prompts.kinds, std::vector<uint16_t>{epNoMemory}) << c.name;
            EXPECT_EQ(editor->CursorOfs, 50) << c.name;
        }
        TProgram::Desktop->Delete(window);
    }
}

TEST_F(EditorPasteTest, TheWheelMovesTheViewNotTheCursor) {
    std::string text;
    // Line i is 60 copies of one letter. This makes the first cell of the top row name the top
    // line, and it is wider than the 28 shown columns so there is room to scroll horizontally.
    for (int i = 0; i < 30; ++i) text += std::string(60, 'a' + i % 26) + "\r\n";
    Open(text);  // 6 rows and 28 columns shown
    struct Step {
        uint16_t direction;
        uint8_t shift;
        int32_t x, y;
    };
    // Each step moves three lines or columns, and scrolling up or left stops at 0. Shift with the
    // vertical wheel scrolls horizontally: down goes right and up goes left.
    const Step steps[] = {
        {kWheelDown, 0, 0, 3},  {kWheelDown, 0, 0, 6},
        {kWheelUp, 0, 0, 3},    {kWheelUp, 0, 0, 0},
        {kWheelUp, 0, 0, 0},    {kWheelDown, kbLeftShift, 3, 0},
        {kWheelRight, 0, 6, 0}, {kWheelUp, kbRightShift, 3, 0},
        {kWheelLeft, 0, 0, 0},
    };
    for (const Step& s : steps) {
        Wheel(s.direction, s.shift);
        Pump();
        EXPECT_EQ(editor->ScrollPos.x, s.x) << s.direction << " " << int(s.shift);
        EXPECT_EQ(editor->ScrollPos.y, s.y) << s.direction << " " << int(s.shift);
        EXPECT_EQ(editor->CursorOfs, 0);
        // The first row shows the first line shown.
        EXPECT_EQ(Rows()[0][0], 'a' + s.y) << s.y;
    }
    // Twenty steps would be 60 lines, but scrolling stops once the last of the 31 lines is at the
    // bottom of the 6 shown rows.
    for (int i = 0; i < 20; ++i) Wheel(kWheelDown);
    Pump();
    EXPECT_EQ(editor->ScrollPos.y, 31 - 6);  // 31 lines (the last one empty), 6 shown
}

// SetUp installs a 200-byte internal clipboard editor in the global ClipboardEditor. It also fixes
// TERM and clears KDXEDIT_OSC52, so each test starts with sending to the terminal enabled.
// TearDown clears the global pointer before the fixture's unique_ptr frees the editor, and puts
// TERM back as it was.
class SystemClipboardTest : public EditorPasteTest {
  protected:
    void SetUp() override {
        clip = std::make_unique<EditorView>(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 200);
        clip->UndoOn = false;
        ClipboardEditor = clip.get();
        const char* term = std::getenv("TERM");
        // An unset TERM is kept as nullopt, so TearDown unsets it rather than leaving the test's
        // value.
        savedTerm = term ? std::optional<std::string>(term) : std::nullopt;
        setenv("TERM", "xterm-256color", 1);
        unsetenv("KDXEDIT_OSC52");
    }
    void TearDown() override {
        ClipboardEditor = nullptr;
        unsetenv("KDXEDIT_OSC52");
        if (savedTerm) {
            setenv("TERM", savedTerm->c_str(), 1);
        } else {
            unsetenv("TERM");
        }
    }
    std::unique_ptr<EditorView> clip;
    std::optional<std::string> savedTerm;
};

TEST_F(SystemClipboardTest, CopyAndCutSendTheSelectionAsUtf8WithLfLines) {
    Open("one\r\ntwo\r\n\x82hree");
    // Offsets 0-7 cover "one", CR LF and "two", 8 bytes.
    editor->SelectRange(0, 8, false);  // "one" CR LF "two"
    Keys({kbCtrlIns});
    ASSERT_EQ(terminal.ClipboardSent().size(), 1u);
    // The copy goes out as an OSC 52 sequence: ESC ] 52 ; c ; then base64 data, then BEL. The CR
    // LF inside is sent as LF.
    EXPECT_EQ(terminal.ClipboardSent()[0], "\x1b]52;c;b25lCnR3bw==\x07");  // "one\ntwo"
    // Cut sends too; the character set's glyphs go out as UTF-8 ("\x82hree" is "éhree").
    editor->SelectRange(10, 15, false);
    Keys({kbShiftDel});
    ASSERT_EQ(terminal.ClipboardSent().size(), 2u);
    EXPECT_EQ(terminal.ClipboardSent()[1], "\x1b]52;c;w6locmVl\x07");
    EXPECT_EQ(TextOf(*editor), "one\r\ntwo\r\n");
    // Copy with nothing selected leaves the system clipboard alone.
    Keys({kbCtrlIns});
    EXPECT_EQ(terminal.ClipboardSent().size(), 2u);
}

TEST_F(SystemClipboardTest, NothingIsSentWhenTurnedOffOrOnTheLinuxConsole) {
    struct Case {
        const char* osc52;
        const char* term;
    };
    for (Case c : {Case{"0", "xterm-256color"}, Case{nullptr, "linux"}}) {
        // Only the first case sets KDXEDIT_OSC52. Unsetting it at the end of each case keeps the
        // linux case from seeing the "0".
        if (c.osc52) setenv("KDXEDIT_OSC52", c.osc52, 1);
        setenv("TERM", c.term, 1);
        Open("one\r\ntwo");
        editor->SelectRange(0, 8, false);
        Keys({kbCtrlIns});
        EXPECT_EQ(TextOf(*clip), "one\r\ntwo") << c.term;  // the program's own clipboard works
        EXPECT_TRUE(terminal.ClipboardSent().empty()) << c.term;
        unsetenv("KDXEDIT_OSC52");
        TProgram::Desktop->Delete(window);
    }
}

}  // namespace

// Texts with more lines, and lines with more columns, than 16 bits count: moving, typing,
// scrolling (with the bar too), the mouse and the position indicator keep the true numbers.
#include <gtest/gtest.h>

#include <string>

#include "editor/bar_scale.h"
#include "editor/search.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/editor_view_support.h"

using editor_test::Invariants;
using editor_test::TextOf;
using term::InputKind;

namespace {

// The indicator's 14 cells: the double frame line with " line:column " over it, the colon in
// cell 7, and the modified mark (15) in cell 0 once the text has changed.
std::string IndicatorText(long line, long column, bool modified) {
    std::string text = " " + std::to_string(line) + ":" + std::to_string(column) + " ";
    const size_t start = 8 - (text.find(':') + 1);
    std::string row = (std::string(start, '\xCD') + text + std::string(14, '\xCD')).substr(0, 14);
    if (modified) row[0] = '\x0F';
    return row;
}

// lines empty lines ended by a bare CR, every thousandth holding its own number, then "last".
std::string ManyLines(int lines) {
    std::string text;
    for (int i = 0; i + 1 < lines; ++i) {
        if (i % 1000 == 0) text += "L" + std::to_string(i);
        text += '\r';
    }
    return text + "last";
}

// What line n of ManyLines(lines) shows in a 28-column row.
std::string ManyLinesRow(int n, int lines) {
    std::string text = n == lines - 1 ? "last" : n % 1000 == 0 ? "L" + std::to_string(n) : "";
    return text + std::string(28 - text.size(), ' ');
}

// The offset of the start of line n in text.
size_t LineStart(const std::string& text, int n) {
    size_t p = 0;
    for (int i = 0; i < n; ++i) p = text.find('\r', p) + 1;
    return p;
}

}  // namespace

// End on a first line wider than 32,767 columns, then Down into the second line: the cursor
// lands in the same column or at that line's end, never between the CR and the LF that end the
// first line, so the character typed there leaves the line break whole.
TEST_F(EditorViewTest, DownFromAColumnPast32767KeepsTheLineBreakWhole) {
    struct Case {
        const char* name;
        std::string first, second;
        long endColumn;  // of the first line
        size_t landing;  // offset in the second line after Down
        long landingColumn;
        size_t backUp;  // offset in the first line after typing there and going Up again
    };
    const Case cases[] = {
        {"letters into a shorter line", std::string(40000, 'a'), std::string(20000, 'b'), 40000,
         20000, 20000, 20001},
        {"letters into a long line", std::string(32800, 'a'), std::string(32700, 'b'), 32800, 32700,
         32700, 32701},
        {"tabs into tabs", std::string(5000, '\t'), std::string(6000, '\t'), 40000, 5000, 40000,
         5000},
        {"tabs past 65,535 columns", std::string(9000, '\t'), "x" + std::string(9000, '\t'), 72000,
         9001, 72000, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.first + "\r\n" + c.second + "\r\nz";
        Open(text, 30, 8, kMaxBufferSize);
        Keys({kbEnd});
        EXPECT_EQ(editor->CursorPos.x, c.endColumn);
        EXPECT_EQ(IndicatorRow(), IndicatorText(1, c.endColumn + 1, false));
        Keys({kbDown});
        const size_t second = c.first.size() + 2;
        EXPECT_EQ(editor->CursorOfs, second + c.landing);
        EXPECT_EQ(editor->CursorPos.y, 1);
        EXPECT_EQ(editor->CursorPos.x, c.landingColumn);
        Type("Q");
        std::string expected = text;
        expected.insert(second + c.landing, "Q");
        EXPECT_TRUE(TextOf(*editor) == expected);  // (too long to print)
        EXPECT_EQ(editor->Extent.y, 3);
        EXPECT_EQ(IndicatorRow(), IndicatorText(2, c.landingColumn + 2, true));
        EXPECT_TRUE(Invariants(*editor));
        Keys({kbUp});
        EXPECT_EQ(editor->CursorPos.y, 0);
        EXPECT_EQ(editor->CursorOfs, c.backUp);
        EXPECT_TRUE(Invariants(*editor));
        TProgram::Desktop->Delete(window);
    }
}

// Moving left and right along a line past 32,767 columns, over tabs and letters, keeps the
// column that the line's characters give.
TEST_F(EditorViewTest, ColumnsAlongALongLine) {
    std::string line;
    for (int i = 0; i < 4500; ++i) line += "\tabcdcd";
    Open(line + "\r\nend", 30, 8, kMaxBufferSize);
    Keys({kbEnd});
    const long end = editor_test::RefColumn(line, 0, line.size());
    EXPECT_EQ(editor->CursorPos.x, end);
    EXPECT_GT(end, 32767);
    Keys({kbLeft, kbLeft, kbLeft});
    EXPECT_EQ(editor->CursorPos.x, editor_test::RefColumn(line, 0, line.size() - 3));
    Keys({kbCtrlLeft, kbRight, kbRight});
    EXPECT_TRUE(Invariants(*editor));
    Type("x\t");
    EXPECT_TRUE(Invariants(*editor));
    Keys({kbHome});
    EXPECT_EQ(editor->CursorPos.x, 0);
    EXPECT_EQ(IndicatorRow(), IndicatorText(1, 1, true));
}

// A text of 40,000 lines: the end of the text, the bar, the mouse, typing and new lines all
// keep the true line numbers, and the rows shown are the lines at the scroll position.
TEST_F(EditorViewTest, FortyThousandLines) {
    const std::string text = ManyLines(40000);
    Open(text, 30, 8, kMaxBufferSize);  // an editor of 28 x 6
    EXPECT_EQ(editor->Extent.y, 40000);
    EXPECT_EQ(vbar->Max, kMaxBarRange);

    Keys({kbCtrlPgDn});
    EXPECT_EQ(editor->CursorPos.y, 39999);
    EXPECT_EQ(editor->ScrollPos.y, 40000 - 6);
    EXPECT_EQ(vbar->Value, kMaxBarRange);
    EXPECT_EQ(Rows()[5].substr(0, 4), "last");
    EXPECT_EQ(IndicatorRow(), IndicatorText(40000, 5, false));

    // The bar's up arrow scrolls one line, its page area one page.
    const TPoint arrow = vbar->MakeGlobal(TPoint{0, 0});
    Mouse(InputKind::MouseDown, arrow.x, arrow.y);
    Mouse(InputKind::MouseUp, arrow.x, arrow.y, 0);
    Pump();
    EXPECT_EQ(editor->ScrollPos.y, 40000 - 7);
    Mouse(InputKind::MouseDown, arrow.x, arrow.y + 1);
    Mouse(InputKind::MouseUp, arrow.x, arrow.y + 1, 0);
    Pump();
    EXPECT_EQ(editor->ScrollPos.y, 40000 - 7 - 5);
    EXPECT_EQ(editor->CursorPos.y, 39999);  // the bar moves the view, not the cursor

    // Half way along the bar shows the middle of the text.
    vbar->SetValue(kMaxBarRange / 2);
    EXPECT_NEAR(editor->ScrollPos.y, (40000 - 6) / 2, 2);
    const int top = editor->ScrollPos.y;
    const std::vector<std::string> rows = Rows();
    for (int r = 0; r < 6; ++r) EXPECT_EQ(rows[r], ManyLinesRow(top + r, 40000)) << r;

    // A click puts the cursor on the line under the mouse.
    const TPoint o = Origin();
    Mouse(InputKind::MouseDown, o.x + 3, o.y + 2);
    Mouse(InputKind::MouseUp, o.x + 3, o.y + 2, 0);
    Pump();
    EXPECT_EQ(editor->CursorPos.y, top + 2);
    const long clicked = std::min<long>(3, ManyLinesRow(top + 2, 40000).find_last_not_of(' ') + 1);
    EXPECT_EQ(IndicatorRow(), IndicatorText(top + 3, clicked + 1, false));

    // Typing at the end of line 35,001 and breaking it there.
    editor->MoveCursorTo(static_cast<uint16_t>(LineStart(text, 35000) + 6), 0);
    Type("ab");
    EXPECT_EQ(editor->CursorPos.y, 35000);
    EXPECT_EQ(IndicatorRow(), IndicatorText(35001, 9, true));
    EXPECT_EQ(Rows()[editor->CursorPos.y - editor->ScrollPos.y].substr(0, 8), "L35000ab");
    Keys({kbEnter, kbUp, kbUp});
    EXPECT_EQ(editor->Extent.y, 40001);
    EXPECT_EQ(editor->CursorPos.y, 34999);
    EXPECT_TRUE(Invariants(*editor));
    Keys({kbCtrlPgDn});
    EXPECT_EQ(IndicatorRow(), IndicatorText(40001, 5, true));
}

// Replace-all without questions draws the view once, at the end, showing the cursor after the
// last replacement.
TEST_F(EditorViewTest, ReplaceAllOnALongLineDrawsOnceAtTheEnd) {
    Open(std::string(60000, 'a') + "\r\nend", 30, 8, kMaxBufferSize);
    SearchText = "a";
    ReplaceText = "b";
    EditorOptions = eoReplacing | eoReplaceAll;
    const int draws = editor->Draws;
    editor->RunSearchReplace();
    EditorOptions = eoBackups | eoPromptReplace;
    SearchText.clear();
    ReplaceText.clear();
    EXPECT_EQ(editor->Draws - draws, 1);
    EXPECT_EQ(editor->CursorPos.x, 60000);
    EXPECT_EQ(editor->ScrollPos.x, 256 - 28);
    EXPECT_EQ(Rows()[0], std::string(28, 'b'));
    EXPECT_EQ(IndicatorRow(), IndicatorText(1, 60001, true));
}

// The mapping between scroll positions and a 16-bit bar.
TEST(EditorBarScale, PositionsAndBarValues) {
    struct Case {
        int32_t pos, max, barValue;
    };
    for (Case c : {Case{0, 100, 0}, Case{57, 100, 57}, Case{0, -3, 0}, Case{0, 65000, 0},
                   Case{65000, 65000, kMaxBarRange}, Case{1, 65000, 1},
                   Case{64999, 65000, kMaxBarRange - 1}, Case{32500, 65000, 16384}}) {
        EXPECT_EQ(BarValueOf(c.pos, c.max), c.barValue) << c.pos << " of " << c.max;
    }
    EXPECT_EQ(BarMaxOf(100), 100);
    EXPECT_EQ(BarMaxOf(65000), kMaxBarRange);

    struct Move {
        int32_t value, pos, max, target;
    };
    const int32_t page = 20;
    const Move moves[] = {
        {40, 57, 100, 40},                    // a bar that fits: its value
        {16385, 32500, 65000, 32501},         // an arrow down: one line
        {16383, 32500, 65000, 32499},         // an arrow up
        {16384 + page, 32500, 65000, 32520},  // a page
        {16384 - 3, 32500, 65000, 32497},     // the wheel
        {0, 1, 65000, 0},                     // up from the second line
        {kMaxBarRange, 64999, 65000, 65000},  // down to the last
        {8192, 32500, 65000, 16250},          // the thumb: the same fraction
        {kMaxBarRange, 100, 65000, 65000},    // End
    };
    for (Move m : moves) {
        EXPECT_EQ(ScrollPosOfBar(m.value, m.pos, m.max, page), m.target)
            << m.value << " from " << m.pos;
    }
}

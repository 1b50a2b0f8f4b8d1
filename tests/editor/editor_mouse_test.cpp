// Placing the cursor and selecting with the mouse.
#include <gtest/gtest.h>

#include "tests/editor/editor_view_support.h"
#include "tests/support/terminal_user.h"

using term::InputKind;

namespace {
std::string Numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}
}  // namespace

TEST_F(EditorViewTest, ClickPlacesTheCursor) {
    Open("ab\r\n\tlonger line\r\nc");
    TPoint o = Origin();
    struct Case {
        int x, y;
        uint16_t offset;
    };
    for (Case c : {Case{10, 0, 2},     // past a line's end: the line's end
                   Case{3, 1, 4},      // inside a tab's cells: before the tab
                   Case{9, 1, 6},      // just after the tab
                   Case{5, 4, 19}}) {  // below the text: its end
        Mouse(InputKind::MouseDown, o.x + c.x, o.y + c.y);
        // Buttons 0 is the release. Pump then handles the press and the release together.
        Mouse(InputKind::MouseUp, o.x + c.x, o.y + c.y, 0);
        Pump();
        EXPECT_EQ(editor->CursorOfs, c.offset) << c.x << "," << c.y;
        // A press and release at one spot with no movement leaves only a cursor, never a
        // selection.
        EXPECT_FALSE(editor->HasSelectedText());
    }
}

TEST_F(EditorViewTest, DragAndShiftClickSelect) {
    Open("one two\r\nthree four\r\nfive");
    TPoint o = Origin();
    Mouse(InputKind::MouseDown, o.x + 4, o.y);
    Mouse(InputKind::MouseMove, o.x + 5, o.y + 1);
    Mouse(InputKind::MouseUp, o.x + 5, o.y + 1, 0);
    Pump();
    EXPECT_EQ(editor->MarkStart, 4);
    EXPECT_EQ(editor->MarkEnd, 14);
    EXPECT_EQ(editor->CursorOfs, 14);
    // Shift+click extends from the anchor.
    Mouse(InputKind::MouseDown, o.x + 1, o.y, term::mbLeftButton, term::kbLeftShift);
    Mouse(InputKind::MouseUp, o.x + 1, o.y, 0, term::kbLeftShift);
    Pump();
    EXPECT_EQ(editor->MarkStart, 1);
    EXPECT_EQ(editor->MarkEnd, 4);
    EXPECT_EQ(editor->CursorOfs, 1);
}

TEST_F(EditorViewTest, DoubleClickSelectsLinesAndDraggingExtendsByLines) {
    Open("one\r\ntwo\r\nsix");
    TPoint o = Origin();
    Mouse(InputKind::MouseDown, o.x + 1, o.y + 1);
    Mouse(InputKind::MouseUp, o.x + 1, o.y + 1, 0);
    Mouse(InputKind::MouseDown, o.x + 1, o.y + 1);
    Mouse(InputKind::MouseUp, o.x + 1, o.y + 1, 0);
    Pump();
    EXPECT_EQ(editor->MarkStart, 5);
    EXPECT_EQ(editor->MarkEnd, 10);  // the whole line with its CR LF
    // Moving the terminal's clock on keeps the next clicks from being taken as following the
    // earlier pair.
    terminal.AdvanceMs(2000);
    Mouse(InputKind::MouseDown, o.x + 1, o.y + 1);
    Mouse(InputKind::MouseUp, o.x + 1, o.y + 1, 0);
    Mouse(InputKind::MouseDown, o.x + 1, o.y + 1);
    Mouse(InputKind::MouseMove, o.x + 0, o.y + 2);
    Mouse(InputKind::MouseUp, o.x + 0, o.y + 2, 0);
    Pump();
    EXPECT_EQ(editor->MarkStart, 5);
    EXPECT_EQ(editor->MarkEnd, 13);  // to the end of the text
}

TEST_F(EditorViewTest, HoldingTheButtonAboveTheViewScrollsUpAndExtends) {
    Open(Numbered(30));
    editor->ScrollViewTo(0, 10);
    TPoint o = Origin();
    Mouse(InputKind::MouseDown, o.x + 3, o.y + 2);  // line 12, column 3
    Mouse(InputKind::MouseMove, o.x + 3, o.y - 1);  // above the view
    int turn = 0;
    // Each turn either advances the clock or pushes the release, and returning false ends the run.
    // The first 400 ms and the two 55 ms steps give three repeats, moving the top line from 10 to
    // 7.
    TerminalUser user(terminal, [&] {
        switch (++turn) {
            case 1:
                terminal.AdvanceMs(400);
                return true;
            case 2:
            case 3:
                terminal.AdvanceMs(55);
                return true;
            case 4:
                Mouse(InputKind::MouseUp, o.x + 3, o.y - 1, 0);
                return true;
            default:
                return false;
        }
    });
    Pump();
    EXPECT_EQ(editor->ScrollPos.y, 7);  // one line per repeat
    EXPECT_EQ(editor->CursorPos.y, 7);  // the top visible line
    EXPECT_EQ(editor->CursorPos.x, 3);
    EXPECT_EQ(editor->MarkEnd, 10 * 8 + 2 * 9 + 3);  // lines 0-9 take 8 bytes, 10-11 take 9
    EXPECT_EQ(editor->MarkStart, editor->CursorOfs);
    EXPECT_EQ(Colours()[0], "NNNSSSSSSSSSSSSSSSSSSSSSSSSS");
}

TEST_F(EditorViewTest, MousePointsOutsideTheViewAreClampedIntoIt) {
    Open(Numbered(30));
    editor->ScrollViewTo(0, 5);
    TPoint o = Origin();
    EXPECT_EQ(editor->OffsetAtMouse(TPoint{static_cast<int16_t>(o.x - 4), o.y}), 5 * 8);
    EXPECT_EQ(editor->OffsetAtMouse(TPoint{static_cast<int16_t>(o.x + 2), 0}), 5 * 8 + 2);
    EXPECT_EQ(editor->OffsetAtMouse(
                  TPoint{static_cast<int16_t>(o.x + 40), static_cast<int16_t>(o.y + 40)}),
              10 * 8 + 7);  // the end of line 10, the bottom visible line
}

TEST_F(EditorViewTest, WheelScrollsTheViewThroughTheWindowsBar) {
    Open(Numbered(30));
    TPoint o = Origin();
    term::InputEvent wheel;
    wheel.kind = InputKind::MouseWheel;
    // One step down moves the view three lines, as the check on ScrollPos.y shows.
    wheel.keyCode = 2;  // down
    wheel.x = o.x + 2;
    wheel.y = o.y + 2;
    terminal.PushEvent(wheel);
    Pump();
    EXPECT_EQ(editor->ScrollPos.y, 3);
    EXPECT_EQ(editor->CursorOfs, 0);  // the view moves, not the cursor
}

/*
 * Exercises windows on the desktop through the terminal, as a user would: frames and shadows,
 * bringing windows to the front by click or Alt+digit, cycling with cmNext and cmPrev, the close
 * and zoom icons, moving and resizing by mouse, and separator lines for framed subviews. Each test
 * queues input with Key, Click or Mouse, runs it with Pump, then reads back state, screen text or
 * colours. Window bounds are in desktop coordinates, one row below screen coordinates, so a window
 * at row 0 draws on screen row 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/views_test_support.h"
#include "tests/support/terminal_user.h"

namespace {

using term::InputKind;
using Lines = std::vector<std::string>;

class WindowTest : public ViewsTest {};

TEST_F(WindowTest, OverlappingWindowsWithFramesAndShadows) {
    AddWindow(TRect(1, 0, 18, 6), "One", 1);
    AddWindow(TRect(8, 3, 30, 9), "Two", 2);
    Pump();
    EXPECT_EQ(Screen(), (Lines{
                            "                                        ",
                            "▒┌──── One 1─────┐▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                            "▒│               │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                            "▒│               │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                            "▒│      ╔═[■]═══ Two ══2═[↑]═╗▒▒▒▒▒▒▒▒▒▒",
                            "▒│      ║                    ║▒▒▒▒▒▒▒▒▒▒",
                            "▒└──────║                    ║▒▒▒▒▒▒▒▒▒▒",
                            "▒▒▒▒▒▒▒▒║                    ║▒▒▒▒▒▒▒▒▒▒",
                            "▒▒▒▒▒▒▒▒║                    ║▒▒▒▒▒▒▒▒▒▒",
                            "▒▒▒▒▒▒▒▒╚═══════════════════─┘▒▒▒▒▒▒▒▒▒▒",
                            "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                            "                                        ",
                        }));
    // Colours: the passive frame is grey on blue, the active one white on blue with green
    // icons; the shadow (two columns in the 25-line mode of a terminal this small, one row) is
    // dark grey on black and keeps the characters under it.
    EXPECT_EQ(terminal.RowAttrs(2).substr(0, 3 * 19),
              "71 17 17 17 17 17 17 17 17 17 17 17 17 17 17 17 17 17 08 ");
    // RowAttrs gives three characters per cell, so substr(3 * 8, 3 * 4) covers columns 8 to 11 of
    // Two's top line: three frame cells, then the first icon cell.
    EXPECT_EQ(terminal.RowAttrs(4).substr(3 * 8, 3 * 4), "1F 1F 1F 1A ");
    EXPECT_EQ(terminal.RowAttrs(10).substr(3 * 8, 3 * 3), "71 71 08 ");
    EXPECT_EQ(terminal.RowAttrs(5).substr(3 * 29, 3 * 3), "1F 08 08 ");
    // Column 10 of screen row 10 lies under Two's bottom shadow, and the desktop's pattern
    // character still shows there.
    EXPECT_EQ(terminal.Screen().At(10, 10).ch, 0xB1);
}

TEST_F(WindowTest, ClickingBringsAWindowToTheFrontAndAltDigitSelects) {
    auto* one = AddWindow(TRect(1, 0, 18, 6), "One", 1);
    auto* two = AddWindow(TRect(8, 3, 30, 9), "Two", 2);
    // Column 3 of screen row 3 lies inside One but above Two, which starts on screen row 4.
    Click(3, 3);
    Pump();
    EXPECT_EQ(Desktop()->Current, one);
    EXPECT_EQ(Desktop()->First(), one);
    EXPECT_TRUE(one->GetState(sfActive));
    EXPECT_FALSE(two->GetState(sfActive));
    // With One in front, its double frame covers the start of Two's title, and Two's frame is now
    // single-lined.
    EXPECT_EQ(terminal.RowText(4), "▒║               ║wo ──2─────┐▒▒▒▒▒▒▒▒▒▒");
    EXPECT_EQ(terminal.RowText(1), "▒╔═[■] One 1═[↑]═╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");

    Key(kbAlt2);
    Pump();
    EXPECT_EQ(Desktop()->Current, two);
    EXPECT_EQ(Desktop()->First(), two);
    // A number that no window has changes nothing.
    Key(kbAlt7);
    Pump();
    EXPECT_EQ(Desktop()->Current, two);
}

TEST_F(WindowTest, NextAndPrevCycleTheWindows) {
    auto* a = AddWindow(TRect(0, 0, 20, 6), "A", 1);
    auto* b = AddWindow(TRect(2, 1, 22, 7), "B", 2);
    auto* c = AddWindow(TRect(4, 2, 24, 8), "C", 3);
    EXPECT_EQ(Desktop()->Current, c);
    // Message dispatches at once, so no Pump is needed between the commands.
    Message(app.get(), evCommand, cmNext, nullptr);
    EXPECT_EQ(Desktop()->Current, a);
    Message(app.get(), evCommand, cmNext, nullptr);
    EXPECT_EQ(Desktop()->Current, b);
    Message(app.get(), evCommand, cmPrev, nullptr);
    EXPECT_EQ(Desktop()->Current, a);
    // cmPrev sent the front window behind the others.
    EXPECT_EQ(Desktop()->At(3), b);
}

TEST_F(WindowTest, CloseIconClosesAndZoomIconZooms) {
    auto* one = AddWindow(TRect(1, 0, 18, 6), "One", 1);
    auto* two = AddWindow(TRect(8, 3, 30, 9), "Two", 2);
    // Zoom icon of "Two" at columns 25-27 of screen row 4.
    Click(26, 4);
    Pump();
    // Zoomed, the window fills the desktop: 40 columns and the 10 rows between the screen's first
    // and last lines.
    EXPECT_EQ(two->GetBounds(), TRect(0, 0, 40, 10));
    EXPECT_EQ(terminal.RowText(1), "╔═[■]════════════ Two ═══════════2═[↕]═╗");
    // A double click on the top line zooms back.
    Click(20, 1);
    Click(20, 1);
    Pump();
    EXPECT_EQ(two->GetBounds(), TRect(8, 3, 30, 9));
    // Pressing on the close icon and releasing elsewhere does nothing.
    Mouse(InputKind::MouseDown, 11, 4);
    Mouse(InputKind::MouseMove, 15, 6);
    Mouse(InputKind::MouseUp, 15, 6, 0);
    Pump();
    EXPECT_EQ(Desktop()->First(), two);
    // Two's origin is column 8, so its close icon "[■]" covers columns 10 to 12.
    Click(11, 4);
    Pump();
    EXPECT_EQ(Desktop()->First(), one);
    EXPECT_EQ(Desktop()->Current, one);
    // Row 7 shows only desktop, because Two and its shadow are gone.
    EXPECT_EQ(terminal.RowText(7), "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
}

TEST_F(WindowTest, DraggingTheTopLineMovesAndTheCornerResizes) {
    auto* w = AddWindow(TRect(2, 1, 20, 7), "W", 1);
    std::vector<bool> draggingSeen;
    // The press lands on the top line (desktop row 1). Moving it by (+5, +3) takes the origin from
    // (2, 1) to (7, 4).
    Mouse(InputKind::MouseDown, 10, 2);
    Mouse(InputKind::MouseMove, 14, 4);
    Mouse(InputKind::MouseMove, 15, 5);
    Mouse(InputKind::MouseUp, 15, 5, 0);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(7, 4, 25, 10));
    EXPECT_FALSE(w->GetState(sfDragging));

    // The bottom-right corner resizes; the minimum size holds.
    Mouse(InputKind::MouseDown, 24, 10);
    // Dragging the corner 6 columns right and 2 rows up widens the window to b.x 31 while its
    // height stays at 6 rows.
    Mouse(InputKind::MouseMove, 30, 8);
    Mouse(InputKind::MouseUp, 30, 8, 0);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(7, 4, 31, 10));
    Mouse(InputKind::MouseDown, 30, 10);
    Mouse(InputKind::MouseMove, 2, 2);
    Mouse(InputKind::MouseUp, 2, 2, 0);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(7, 4, 7 + minWinSize.x, 4 + minWinSize.y));

    // The window cannot be dragged above the desktop's top.
    Mouse(InputKind::MouseDown, 12, 5);
    // Screen row 0 is desktop row -1, so the origin stops at row 0.
    Mouse(InputKind::MouseMove, 12, 0);
    Mouse(InputKind::MouseUp, 12, 0, 0);
    Pump();
    EXPECT_EQ(w->Origin.y, 0);
}

TEST_F(WindowTest, FrameIsSingleWhileDragging) {
    auto* w = AddWindow(TRect(2, 1, 20, 7), "W", 1);
    bool checked = false;
    // While Pump waits for more input, this callback checks the window in mid-drag, then queues
    // the release. It returns false after that single turn.
    TerminalUser user(terminal, [&] {
        if (checked) return false;
        checked = true;
        EXPECT_TRUE(w->GetState(sfDragging));
        // Moved by one column and one row, the window's top line is now on screen row 3, drawn
        // single-lined while the drag lasts.
        EXPECT_EQ(terminal.RowText(3), "▒▒▒┌────── W ─1─────┐▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
        Mouse(InputKind::MouseUp, 11, 3, 0);
        return true;
    });
    Mouse(InputKind::MouseDown, 10, 2);
    Mouse(InputKind::MouseMove, 11, 3);
    Pump();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(w->GetState(sfDragging));
}

}  // namespace

namespace {

TEST_F(WindowTest, FramedSubviewsGetSeparatorLines) {
    auto w = std::make_unique<TWindow>(TRect(0, 0, 14, 7), "T", wnNoNumber);
    // With no zoom flag, only the close icon appears on the top line.
    w->Flags = wfMove | wfClose;
    // The rectangles leave one-cell gaps at window row 3 and column 6, where the frame draws the
    // separator lines and their joints.
    for (TRect r : {TRect(1, 1, 13, 3), TRect(1, 4, 6, 6), TRect(7, 4, 13, 6)}) {
        w->Make<TView>(r)->Options |= ofFramed;
    }
    Desktop()->Insert(std::move(w));
    Pump();
    EXPECT_EQ(Rows(1, 7), (Lines{
                              "╔═[■] T ═════╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "║            ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "║            ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "╟─────┬──────╢▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "║     │      ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "║     │      ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                              "╚═════╧══════╝▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                          }));
}

}  // namespace

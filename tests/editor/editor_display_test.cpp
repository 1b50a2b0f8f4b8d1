// What an editor shows in its window: rows, colours, the cursor, scroll bars and the indicator.
#include <gtest/gtest.h>

#include "framework/platform/cp437.h"
#include "tests/editor/editor_view_support.h"

namespace {
// Rows come back as strings of the view's full width, 28 columns by default, so expected text is
// padded with blanks to that width; Pad("ab") is "ab" followed by 26 spaces.
std::string Pad(const std::string& s, size_t width = 28) {
    return s + std::string(width - s.size(), ' ');
}
}  // namespace

TEST_F(EditorViewTest, TabsLoneLfAndASelectionAcrossLines) {
    Open("\tab\r\nx\ny\r\nsel one\r\nsel two\r\nlast");
    // Offsets 14 to 24 run from the "o" of "sel one" (row 2, column 4) through its CR LF to just
    // before the "w" of "sel two", so the cursor ends at row 3, column 5.
    editor->SelectRange(14, 24, false);
    // The tab expands to column 8, and the lone LF is not a line break but stays inside its row;
    // the sixth row lies past the text and is blank.
    EXPECT_EQ(Rows(), (std::vector<std::string>{Pad("        ab"), Pad("x\ny"), Pad("sel one"),
                                                Pad("sel two"), Pad("last"), Pad("")}));
    std::vector<std::string> colours = Colours();
    EXPECT_EQ(colours[2], "NNNN" + std::string(24, 'S'));  // selected CR: the rest selected too
    EXPECT_EQ(colours[3], "SSSSS" + std::string(23, 'N'));
    EXPECT_EQ(colours[4], std::string(28, 'N'));
    // The cursor is checked in terminal coordinates, so the view's screen origin is added to its
    // row and column.
    TPoint o = Origin();
    EXPECT_EQ(terminal.Cursor().x, o.x + 5);
    EXPECT_EQ(terminal.Cursor().y, o.y + 3);
    EXPECT_TRUE(terminal.Cursor().visible);
}

TEST_F(EditorViewTest, LongLineScrollsOnlyToColumn256) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
    Open(line + "\r\nshort");
    // The horizontal range stops at column 256 less the 28-column width, 228, however long the
    // line is; the page step is half the width, and both lines fit the view, so the vertical bar
    // has no range.
    EXPECT_EQ(hbar->Max, 256 - 28);
    EXPECT_EQ(hbar->PgStep, 14);
    EXPECT_EQ(vbar->Max, 0);
    // End puts the cursor at column 300, but the view can scroll only to 228, so row 0 shows
    // columns 228 to 255.
    Keys({kbEnd});
    EXPECT_EQ(editor->CursorPos.x, 300);
    EXPECT_EQ(editor->ScrollPos.x, 228);
    EXPECT_EQ(hbar->Value, 228);
    EXPECT_EQ(Rows()[0], line.substr(228, 28));
    EXPECT_FALSE(terminal.Cursor().visible);  // column 300 is never on screen
}

TEST_F(EditorViewTest, EveryByteIsShownAsAGlyph) {
    std::string text;
    for (int c = 0; c < 256; ++c) {
        if (c != '\r') text += static_cast<char>(c);
    }
    // Every byte but CR forms a single 255-byte line; a 40-column window leaves a 38-column view.
    Open(text, 40, 8);
    // 38 columns a row: scroll across the line and compare each stretch of cells.
    for (int first = 0; first + 38 <= 256; first += 38) {
        editor->ScrollViewTo(static_cast<int16_t>(first), 0);
        std::string expected;
        // Column 16 holds text[10]: the tab byte at index 9 fills the seven cells from 9 to 15, so
        // from there on the text index trails the column by 6.
        for (int col = first; col < first + 38; ++col) {
            // The tab (byte 9) at column 9 shows as blanks up to column 16; byte 0 shows as a
            // blank, which the terminal cannot tell from a space.
            char c = col == 0 ? ' ' : col < 9 ? text[col] : col < 16 ? ' ' : text[col - 6];
            expected += c;
        }
        EXPECT_EQ(Rows()[0], expected) << first;
        // RowText gives what the terminal shows; no cell may hold a control code below 32, because
        // each byte is drawn as a code page 437 glyph.
        std::string glyphs = terminal.RowText(Origin().y);
        for (char c : glyphs) EXPECT_FALSE(c >= 0 && c < 32) << first;
    }
    EXPECT_EQ(term::Cp437ToUtf8(1), "\u263A");
}

TEST_F(EditorViewTest, IndicatorShowsLineAndColumnWithTheColonInCellSeven) {
    std::string text;
    for (int i = 0; i < 1300; ++i) text += "line\r\n";
    Open(text);
    // dbl is the fill byte of the indicator row while the window is not being dragged.
    const std::string dbl(1, '\xCD');
    auto line = [](const std::string& c, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += c;
        return s;
    };
    // The row is 14 cells wide and the number is placed so the colon lands in cell 7: five fill
    // cells and a blank put the "1" of "1:1" in cell 6.
    EXPECT_EQ(IndicatorRow(), line(dbl, 5) + " 1:1 " + line(dbl, 4));
    Type("x");
    // After an edit, cell 0 holds byte 0x0F in place of a fill cell.
    EXPECT_EQ(IndicatorRow(), "\x0F" + line(dbl, 4) + " 1:2 " + line(dbl, 4));
    uint16_t p = static_cast<uint16_t>(1 + 1233 * 6 + 4);  // the typed x comes first
    editor->SelectRange(p, p, false);
    std::string row = IndicatorRow();
    // A longer line number takes cells from the left fill, so the colon stays in cell 7.
    EXPECT_EQ(row, "\x0F" + dbl + " 1234:5 " + line(dbl, 4));
    EXPECT_EQ(row[7], ':');
    TPoint o = indicator->MakeGlobal(TPoint{0, 0});
    // Cell 3 is a fill cell; while the window is not dragged it uses the indicator's first palette
    // colour.
    EXPECT_EQ(terminal.Screen().At(o.x + 3, o.y).attr, indicator->GetColor(1));

    // While the window is dragged, the fill becomes a different byte and cell 3 takes the second
    // palette colour.
    window->SetState(sfDragging, true);
    row = IndicatorRow();
    EXPECT_EQ(row, "\x0F\xC4 1234:5 \xC4\xC4\xC4\xC4");
    EXPECT_EQ(terminal.Screen().At(o.x + 3, o.y).attr, indicator->GetColor(2));
    window->SetState(sfDragging, false);
    EXPECT_EQ(IndicatorRow()[1], '\xCD');
}

TEST_F(EditorViewTest, TypingRedrawsOnlyTheCursorLine) {
    Open("one\r\ntwo\r\nthree");
    Keys({kbDown});
    // Draws counts whole-view redraws; typing inside one line repaints only that line, so the
    // count must not change.
    int draws = editor->Draws;
    Type("ab");
    EXPECT_EQ(editor->Draws, draws);
    EXPECT_EQ(Rows()[1], Pad("abtwo"));
    Keys({kbEnter});  // a new line: the whole view
    EXPECT_GT(editor->Draws, draws);
    EXPECT_EQ(Rows()[2], Pad("two"));
}

TEST_F(EditorViewTest, ScrollBarsMoveTheViewNotTheCursor) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\r\n";
    Open(text);
    // 40 text lines and the empty last line make 41; with a 6-row view the bar's range is 35, and
    // a page is the height less one.
    EXPECT_EQ(vbar->Max, 41 - 6);
    EXPECT_EQ(vbar->PgStep, 5);
    // Moving the bar scrolls the view, but the cursor stays at offset 0.
    vbar->SetValue(10);
    EXPECT_EQ(editor->ScrollPos.y, 10);
    EXPECT_EQ(editor->CursorOfs, 0);
    EXPECT_EQ(Rows()[0], Pad("row 10"));
    // The next movement finds the cursor off screen and centres the view on it.
    Keys({kbDown});
    EXPECT_EQ(editor->CursorPos.y, 1);
    EXPECT_EQ(editor->ScrollPos.y, 0);
    // A broadcast from a bar that is not the editor's is left alone.
    TScrollBar other(TRect(0, 0, 1, 5));
    other.Value = 3;
    TEvent e;
    e.What = evBroadcast;
    e.Message.Command = cmScrollBarChanged;
    e.Message.InfoPtr = &other;
    editor->HandleEvent(e);
    // The event is not cleared, so it stays a broadcast for the other views.
    EXPECT_EQ(e.What, evBroadcast);
    EXPECT_EQ(editor->ScrollPos.y, 0);
}

TEST_F(EditorViewTest, ActivationShowsTheBarsAndCommandsFollowTheState) {
    Open("hello");
    EXPECT_TRUE(hbar->GetState(sfVisible));
    EXPECT_TRUE(vbar->GetState(sfVisible));
    EXPECT_TRUE(indicator->GetState(sfVisible));
    // Nothing has changed yet, so undo is off, and nothing is selected, so copy is off, while find
    // is on.
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmFindText));
    Type("x");
    EXPECT_TRUE(TView::CommandEnabled(cmUndo));
    // Ctrl+U undoes the typed x and leaves nothing more to undo.
    Keys({kbCtrlU});
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));
    Keys({kbEnd});
    Key(kbLeft, kbLeftShift);
    Pump();
    EXPECT_TRUE(TView::CommandEnabled(cmCut));
    EXPECT_TRUE(TView::CommandEnabled(cmClear));
    EXPECT_FALSE(TView::CommandEnabled(cmPaste));  // no clipboard

    // Another window in front: the editor is inactive, its bars hidden, its commands off.
    TProgram::Desktop->Make<TWindow>(TRect(5, 5, 20, 10), "Other", 2);
    Pump();
    EXPECT_FALSE(hbar->GetState(sfVisible));
    EXPECT_FALSE(indicator->GetState(sfVisible));
    for (uint16_t c :
         {cmUndo, cmCut, cmCopy, cmPaste, cmClear, cmFindText, cmReplaceText, cmRepeatSearch}) {
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    }
}

TEST_F(EditorViewTest, ALoadedViewDrawsNothingUntilExposed) {
    Open("text");
    auto view = std::make_unique<EditorView>(TRect(1, 1, 10, 3), nullptr, nullptr, nullptr, 100);
    view->BeginUpdate();  // as a view loaded from a stream starts
    auto window = std::make_unique<TWindow>(TRect(2, 2, 20, 8), "Late", 3);
    auto* late = window->Insert(std::move(view));
    // The window is not on the desktop yet, so the view still holds the lock that BeginUpdate
    // took.
    EXPECT_EQ(late->UpdateLock, 1);
    auto* w = TProgram::Desktop->Insert(std::move(window));
    // Being exposed on the desktop releases that lock.
    EXPECT_EQ(late->UpdateLock, 0);
    // Exposed again inside a batch: the batch stays open.
    late->BeginUpdate();
    w->Hide();
    w->Show();
    EXPECT_EQ(late->UpdateLock, 1);
    late->EndUpdate();
}

TEST_F(EditorViewTest, GrowingTheWindowKeepsTheScrollPositionInRange) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\r\n";
    Open(text);
    // Ctrl+PgDn goes to the text end and scrolls the last of the 41 lines into the bottom row, so
    // the view starts at 35.
    Keys({kbCtrlPgDn});
    EXPECT_EQ(editor->ScrollPos.y, 41 - 6);
    TRect r = window->GetBounds();
    r.b.y = static_cast<int16_t>(r.b.y + 4);
    window->Locate(r);
    EXPECT_EQ(editor->Size.y, 10);
    // In 10 rows the scroll position is held at 41 - 10 = 31; the bottom row shows the empty last
    // line and row 8 shows "row 39".
    EXPECT_EQ(editor->ScrollPos.y, 41 - 10);
    EXPECT_EQ(Rows()[9], Pad(""));
    EXPECT_EQ(Rows()[8], Pad("row 39"));
    EXPECT_EQ(vbar->Max, 31);
}

TEST_F(EditorViewTest, OverwriteShowsABlockCursor) {
    Open("abc");
    EXPECT_FALSE(terminal.Cursor().block);
    Keys({kbIns});
    // Flush passes the new cursor shape to the terminal before it is checked.
    app->Flush();
    EXPECT_TRUE(terminal.Cursor().block);
    // Ctrl+V switches overwrite off again, so the cursor returns to its normal shape.
    Keys({kbCtrlV});
    app->Flush();
    EXPECT_FALSE(terminal.Cursor().block);
}

// One text line into a row of cells: tabs, selection colours, control characters, long lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/editor_test_util.h"

namespace {

constexpr EditorView::Colours kColours{0x1E, 0x71};

// The row's characters, and its colours as N (normal) and S (selected).
struct Row {
    std::string chars;
    std::string colours;
};

Row Render(const EditorView& e, uint16_t lineOffset, int width) {
    std::vector<term::Cell> cells(static_cast<size_t>(width));
    e.RenderLine(cells.data(), lineOffset, width, kColours);
    Row row;
    for (const term::Cell& c : cells) {
        row.chars += static_cast<char>(c.ch);
        row.colours += c.attr == kColours.selected ? 'S' : c.attr == kColours.normal ? 'N' : '?';
    }
    return row;
}

}  // namespace

TEST(EditorRender, TabsExpandToMultiplesOfEight) {
    auto e = editor_test::MakeEditor("\tx\r\nab\tc\td");
    EXPECT_EQ(Render(*e, 0, 12).chars, "        x   ");
    EXPECT_EQ(Render(*e, 4, 20).chars, "ab      c       d   ");
    EXPECT_EQ(Render(*e, 4, 5).chars, "ab   ");  // a tab cut at the row's end
}

TEST(EditorRender, SelectionAcrossLines) {
    auto e = editor_test::MakeEditor("abcd\r\nefgh\r\nij");
    for (bool cursorAtStart : {false, true}) {
        e->SelectRange(2, 8, cursorAtStart);
        Row first = Render(*e, 0, 8);
        EXPECT_EQ(first.chars, "abcd    ");
        EXPECT_EQ(first.colours, "NNSSSSSS");  // the rest of the row after a selected CR
        Row second = Render(*e, 6, 8);
        EXPECT_EQ(second.chars, "efgh    ");
        EXPECT_EQ(second.colours, "SSNNNNNN");
        EXPECT_EQ(Render(*e, 12, 4).colours, "NNNN");
    }
    e->SelectRange(12, 14, false);  // selected up to the text's end: the rest is normal
    EXPECT_EQ(Render(*e, 12, 4).colours, "SSNN");
}

TEST(EditorRender, NothingShownSelectedAfterARefusedInsertion) {
    editor_test::PromptRecorder prompts;
    auto e = editor_test::MakeEditor("abcdef", 6);
    e->SelectRange(1, 4, false);
    EXPECT_FALSE(e->InsertBlock("xxxx", 4, false));
    EXPECT_EQ(Render(*e, 0, 6).colours, "NNNNNN");
}

TEST(EditorRender, LoneLfAndControlCharactersAreCells) {
    auto e = editor_test::MakeEditor(std::string("a\nb\x01\x1b\x7f\r", 7));
    Row r = Render(*e, 0, 8);
    EXPECT_EQ(r.chars, std::string("a\nb\x01\x1b\x7f  ", 8));
}

TEST(EditorRender, EveryByteIsACell) {
    std::string text;
    for (int c = 0; c < 256; ++c) {
        if (c != '\r' && c != '\t') text += static_cast<char>(c);
    }
    auto e = editor_test::MakeEditor(text);
    Row r = Render(*e, 0, 256);
    EXPECT_EQ(r.chars.substr(0, text.size()), text);
}

TEST(EditorRender, ColumnsFromTwoHundredFiftySixAreNeverShown) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
    auto e = editor_test::MakeEditor(line, 1000);
    Row r = Render(*e, 0, 256);
    EXPECT_EQ(r.chars, line.substr(0, 256));
    Row wide = Render(*e, 0, 300);  // a view wider than 256 gets blanks there
    EXPECT_EQ(wide.chars, line.substr(0, 256) + std::string(44, ' '));
}

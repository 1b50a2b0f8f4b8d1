// Text arithmetic: characters, lines, CR LF pairs, words, tab columns, line moves.
#include <gtest/gtest.h>

#include "tests/editor/editor_test_util.h"

using editor_test::Invariants;
using editor_test::MakeEditor;
using editor_test::TextOf;

TEST(EditorText, EmptyTextAnswersZeroEverywhere) {
    auto e = MakeEditor("");
    EXPECT_EQ(e->Extent.y, 1);
    EXPECT_EQ(e->Extent.x, 256);
    for (uint16_t r : {e->LineStartOf(0), e->LineEndOf(0), e->NextCharOf(0), e->PrevCharOf(0),
                       e->NextLineOf(0), e->PrevLineOf(0), e->NextWordOf(0), e->PrevWordOf(0),
                       e->OffsetAtColumn(0, 5), e->MoveLines(0, 1), e->MoveLines(0, -1)}) {
        EXPECT_EQ(r, 0);
    }
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorText, CrLfPairStepsAsOneCharacter) {
    auto e = MakeEditor("ab\r\ncd");
    EXPECT_EQ(e->NextCharOf(2), 4);
    EXPECT_EQ(e->PrevCharOf(4), 2);
    EXPECT_EQ(e->LineEndOf(0), 2);
    EXPECT_EQ(e->NextLineOf(0), 4);
    // The LF after a CR is skipped as a line start unless the gap sits between them.
    EXPECT_EQ(e->LineStartOf(3), 4);
    EXPECT_EQ(e->LineStartOf(4), 4);
    e->SelectRange(3, 3, false);
    EXPECT_EQ(e->LineStartOf(3), 3);
    EXPECT_EQ(e->LineStartOf(4), 3);
    EXPECT_EQ(e->NextCharOf(2), 4);  // read across the gap
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorText, LoneLfAndLoneCr) {
    auto e = MakeEditor("a\nb\rc");
    EXPECT_EQ(e->LineEndOf(0), 3);  // LF does not end the line
    EXPECT_EQ(e->LineStartOf(2), 0);
    EXPECT_EQ(e->NextCharOf(1), 2);  // LF is not skipped
    EXPECT_EQ(e->NextCharOf(3), 4);  // a lone CR steps alone
    EXPECT_EQ(e->LineStartOf(5), 4);
    EXPECT_EQ(e->Extent.y, 2);
}

TEST(EditorText, LineEndAndStartAcrossTheGap) {
    auto e = MakeEditor("one\r\ntwo\r\nthree");
    for (uint16_t cursor : {0, 2, 4, 5, 7, 10, 15}) {
        e->SelectRange(cursor, cursor, false);
        EXPECT_EQ(e->LineEndOf(0), 3) << cursor;
        EXPECT_EQ(e->LineEndOf(6), 8) << cursor;
        EXPECT_EQ(e->LineEndOf(11), 15) << cursor;
        // With the gap between a CR and its LF the line starts at the LF.
        uint16_t second = cursor == 4 ? 4 : 5;
        EXPECT_EQ(e->LineStartOf(7), second) << cursor;
        EXPECT_EQ(e->LineStartOf(15), 10) << cursor;
        EXPECT_EQ(e->LineStartOf(2), 0) << cursor;
        EXPECT_EQ(e->PrevLineOf(10), second) << cursor;
        EXPECT_EQ(e->PrevLineOf(2), 0) << cursor;
        EXPECT_TRUE(Invariants(*e));
    }
}

TEST(EditorText, TabColumns) {
    auto e = MakeEditor("a\tb\r\n\t\tc");
    EXPECT_EQ(e->ColumnOf(0, 2), 8);
    EXPECT_EQ(e->ColumnOf(5, 7), 16);  // a tab starting at column 8 ends at 16
    struct Case {
        int16_t column;
        uint16_t offset;
    };
    for (Case c :
         {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{7, 1}, Case{8, 2}, Case{9, 3}, Case{99, 3}}) {
        EXPECT_EQ(e->OffsetAtColumn(0, c.column), c.offset) << c.column;
    }
    EXPECT_EQ(e->OffsetAtColumn(5, 99), 8);  // the text's end
}

TEST(EditorText, MoveLines) {
    auto e = MakeEditor("0123456789AB\r\nabc\r\nlong line here");
    EXPECT_EQ(e->MoveLines(5, -1), 0);           // up from the first line loses the column
    EXPECT_EQ(e->MoveLines(23, 1), e->TextLen);  // down from the last line: the text's end
    EXPECT_EQ(e->MoveLines(10, 1), 17);          // column 10 into "abc": that line's end
    EXPECT_EQ(e->MoveLines(16, 1), 21);          // column 2 kept
    EXPECT_EQ(e->MoveLines(21, -2), 2);
    EXPECT_EQ(e->MoveLines(19, 0), 19);  // count 0 at a line start
    EXPECT_EQ(e->MoveLines(20, 0), 20);
    EXPECT_EQ(e->MoveLines(21, -5), 0);  // a page up that runs into the first line
    EXPECT_EQ(e->MoveLines(2, 5), e->TextLen);
}

TEST(EditorText, Words) {
    auto e = MakeEditor("foo  bar");
    EXPECT_EQ(e->NextWordOf(1), 5);
    EXPECT_EQ(e->PrevWordOf(5), 0);
    EXPECT_EQ(e->PrevWordOf(7), 5);
    EXPECT_EQ(e->NextWordOf(5), 8);
    auto f = MakeEditor("a_1 x-y.z\x80w");
    EXPECT_EQ(f->NextWordOf(0), 4);   // digits and underscore are word characters
    EXPECT_EQ(f->NextWordOf(4), 6);   // the hyphen separates
    EXPECT_EQ(f->NextWordOf(6), 8);   // the full stop separates
    EXPECT_EQ(f->NextWordOf(8), 10);  // 128 and up separate
    int wordChars = 0;
    for (int c = 0; c < 256; ++c) wordChars += IsWordChar(static_cast<uint8_t>(c));
    EXPECT_EQ(wordChars, 63);
}

TEST(EditorText, SelectRangeMovesTheGapAndCountsLines) {
    auto e = MakeEditor("ab\r\ncd\r\nef");
    e->SelectRange(5, 9, false);
    EXPECT_EQ(e->CursorOfs, 9);
    EXPECT_EQ(e->CursorPos.y, 2);
    EXPECT_EQ(e->CursorPos.x, 1);
    EXPECT_EQ(e->MarkStart, 5);
    EXPECT_EQ(TextOf(*e), "ab\r\ncd\r\nef");
    EXPECT_TRUE(Invariants(*e));
    e->SelectRange(1, 5, true);
    EXPECT_EQ(e->CursorOfs, 1);
    EXPECT_EQ(e->CursorPos.y, 0);
    EXPECT_EQ(TextOf(*e), "ab\r\ncd\r\nef");
    EXPECT_TRUE(Invariants(*e));
    // Offsets past the text are cut to it.
    e->SelectRange(50, 60, false);
    EXPECT_EQ(e->CursorOfs, e->TextLen);
    EXPECT_TRUE(Invariants(*e));
}

TEST(EditorText, CountBreaks) {
    const char text[] = "\r\ra\r\n";
    EXPECT_EQ(CountBreaks(text, 5), 3);
    EXPECT_EQ(CountBreaks(text, 0), 0);
}

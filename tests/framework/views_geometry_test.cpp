/*
 * Tests rectangle and point arithmetic and the bounds-checked writers of the draw buffer, which
 * holds a character and an attribute per cell.
 */
#include <gtest/gtest.h>

#include "framework/views/draw_buffer.h"
#include "framework/views/geometry.h"

namespace {

TEST(Geometry, RectOperations) {
    TRect r(2, 3, 10, 8);
    EXPECT_EQ(TRect(r).Move(1, -1), TRect(3, 2, 11, 7));
    // Grow moves each side outward: (2 - 1, 3 - 2, 10 + 1, 8 + 2) = (1, 1, 11, 10). A negative
    // amount shrinks, and Grow(-4, 0) leaves width 0, which counts as empty.
    EXPECT_EQ(TRect(r).Grow(1, 2), TRect(1, 1, 11, 10));
    EXPECT_EQ(TRect(r).Grow(-4, 0), TRect(6, 3, 6, 8));
    EXPECT_TRUE(TRect(r).Grow(-4, 0).Empty());
    EXPECT_EQ(TRect(r).Intersect(TRect(5, 0, 20, 5)), TRect(5, 3, 10, 5));
    EXPECT_TRUE(TRect(r).Intersect(TRect(10, 0, 20, 20)).Empty());  // touching edges do not meet
    // Union gives the smallest rectangle holding both.
    EXPECT_EQ(TRect(r).Union(TRect(0, 5, 4, 12)), TRect(0, 3, 10, 12));
    // Right and bottom are exclusive.
    EXPECT_TRUE(r.Contains(TPoint(2, 3)));
    EXPECT_TRUE(r.Contains(TPoint(9, 7)));
    EXPECT_FALSE(r.Contains(TPoint(10, 7)));
    EXPECT_FALSE(r.Contains(TPoint(9, 8)));
    EXPECT_FALSE(r.Empty());
}

TEST(Geometry, PointsAreSixteenBit) {
    TPoint p(32767, -32768);
    p += TPoint(1, -1);
    // Coordinates are 16-bit and wrap: 32767 + 1 becomes -32768, and -32768 - 1 becomes 32767.
    EXPECT_EQ(p, TPoint(-32768, 32767));
}

TEST(DrawBuffer, MovesStopAtTheEndAndTildesHighlight) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x07, 10);
    // 0x7470 packs two attributes: the low byte 0x70 for plain text and the high byte 0x74 for
    // text between tildes. The result 4 counts shown characters, not tildes.
    EXPECT_EQ(b.MoveCStr(1, "~F~ile", 0x7470), 4);
    EXPECT_EQ(b[1].ch, 'F');
    EXPECT_EQ(b[1].attr, 0x74);
    EXPECT_EQ(b[2].ch, 'i');
    EXPECT_EQ(b[2].attr, 0x70);
    EXPECT_EQ(b[5].attr, 0x07);
    // Attribute 0 keeps the attributes, character 0 the characters.
    b.MoveChar(1, 0, 0x1E, 2);
    EXPECT_EQ(b[1].ch, 'F');
    EXPECT_EQ(b[1].attr, 0x1E);
    b.MoveChar(1, 'x', 0, 1);
    EXPECT_EQ(b[1].attr, 0x1E);
    // Nothing is written past the end or before the start.
    EXPECT_EQ(b.MoveStr(kMaxViewWidth - 2, "abcdef", 0x07), 2);
    EXPECT_EQ(b[kMaxViewWidth - 1].ch, 'b');
    EXPECT_EQ(b.MoveStr(-1, "abc", 0x07), 0);
    b.MoveChar(kMaxViewWidth, 'z', 0x07, 5);
    // Tildes do not count toward the shown length, so "~A~bout" counts as 5.
    EXPECT_EQ(CStrLen("~A~bout"), 5);
}

}  // namespace

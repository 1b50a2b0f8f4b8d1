/*
 * Tests LayoutText, which breaks text into lines for a box of a given width and height and gives
 * each line an indent. Render draws those lines into rows of dots, so each expected result reads
 * as a picture of the box.
 */
#include "framework/dialogs/text_layout.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Render(std::string_view text, int width, int height) {
    // Rows start as dots, so any cell no line covers shows as a dot; each line's text is pasted at
    // its indent.
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(width, '.'));
    auto lines = LayoutText(text, width, height);
    for (size_t y = 0; y < lines.size(); ++y) {
        rows[y].replace(static_cast<size_t>(lines[y].Indent), lines[y].Text.size(), lines[y].Text);
    }
    return rows;
}

TEST(LayoutText, WrapsCentresAndBreaks) {
    using V = std::vector<std::string>;
    // Words wrap at spaces: "one two" is 7 characters and fits in 9, but adding " three" would
    // not.
    EXPECT_EQ(Render("one two three four", 9, 3), (V{"one two..", "three....", "four....."}));
    // A line starting with \x03 is centred, so "ab" in width 8 gets indent (8 - 2) / 2 = 3 and
    // "abcd" gets 2. "left", after a plain break, starts at 0.
    EXPECT_EQ(Render("\x03"
                     "ab\r\x03"
                     "abcd\rleft",
                     8, 4),
              (V{"...ab...", "..abcd..", "left....", "........"}));
    EXPECT_EQ(Render("\r\x03"
                     "x",
                     5, 2),
              (V{".....", "..x.."}));
    // A word longer than the width is cut at the width.
    EXPECT_EQ(Render("abcdefghij", 4, 3), (V{"abcd", "efgh", "ij.."}));
    // \r\n counts as one line break, not two.
    EXPECT_EQ(Render("a\r\nb", 3, 2), (V{"a..", "b.."}));
    // More text than lines: the rest is not shown.
    EXPECT_EQ(Render("a\rb\rc", 3, 2), (V{"a..", "b.."}));
}

}  // namespace

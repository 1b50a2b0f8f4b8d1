/*
 * Checks how a help page lays its paragraphs out into lines at a wrap width, and where its
 * references land in those lines. Unwrapped paragraphs split only at carriage returns; wrapped
 * ones also break at the width, and the cases pin down which blanks and breaks stay on a line. A
 * reference is located by its 1-based offset into the text of all paragraphs run together, and
 * comes back as a 1-based line and a 0-based column. A line asked for alone, or in any order, must
 * match the same line of the full layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/help_file_reader.h"
#include "tests/help/help_test_support.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HelpLayout, OneParagraphAtAWidth) {
    struct Case {
        const char* name;
        std::string text;
        bool wrapped;
        int16_t width;
        Lines lines;
    };
    // From the wrapped cases: a line takes width characters, plus the next one if that is a blank;
    // otherwise it ends after the last blank or line feed among them, and a word with neither is
    // cut at the width. For "aaaa   bbbb  " at 5, "aaaa " is followed by a blank, so the line is
    // "aaaa  ". A carriage return inside a line ends it and is not shown; one right after the
    // width ends the line without adding an empty one.
    const std::vector<Case> cases = {
        {"unwrapped, two runs", "abc\rdef", false, 10, {"abc", "def"}},
        {"unwrapped, a final carriage return adds no line", "abc\r", false, 2, {"abc"}},
        {"unwrapped, an empty run", "a\r\rb", false, 10, {"a", "", "b"}},
        {"a single carriage return", "\r", true, 10, {""}},
        {"an empty paragraph", "", true, 10, {}},
        {"wrapped at the last blank", "aaaa bbbb cccc", true, 10, {"aaaa bbbb ", "cccc"}},
        {"the blank in column 10 stays on the line",
         "aaaa bbbbb cc",
         true,
         10,
         {"aaaa bbbbb ", "cc"}},
        {"a word longer than the width", "abcdefghijklmno", true, 10, {"abcdefghij", "klmno"}},
        {"exactly the width", "aaaa bbbbb", true, 10, {"aaaa bbbbb"}},
        {"trailing blanks", "aaaa   bbbb  ", true, 5, {"aaaa  ", " bbbb ", " "}},
        {"width 1", "ab cd", true, 1, {"a", "b ", "c", "d"}},
        {"width 0 counts as 1", "ab", true, 0, {"a", "b"}},
        {"a carriage return inside a wrapped paragraph",
         "one two\rthree",
         true,
         10,
         {"one two", "three"}},
        {"a carriage return before a blank in the last column",
         "abcdefghi\r jkl",
         true,
         10,
         {"abcdefghi", " jkl"}},
        {"a carriage return right after the width",
         "abcdefghij\rkl",
         true,
         10,
         {"abcdefghij", "kl"}},
        {"a short run and a blank after its return", "ab\r cd", true, 3, {"ab", " cd"}},
        {"a line feed is a break character", "aaaa\nbbbbbb", true, 6, {"aaaa\n", "bbbbbb"}},
        {"an unwrapped run longer than a line",
         std::string(300, 'x'),
         false,
         10,
         {std::string(255, 'x'), std::string(45, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpPage page;
        // Each case is one paragraph on a fresh page; the 300-character unwrapped run is cut into
        // lines of 255 and 45 characters.
        page.AppendParagraph({c.wrapped, c.text});
        EXPECT_EQ(PageLines(page, c.width), c.lines);
        // Cutting the lines one by one gives the same.
        page.SetWrapWidth(c.width);
        // Each line is asked of a fresh page at the same width, with no earlier line asked for, so
        // a line's text must not depend on what was laid out before it.
        Lines single;
        for (int n = 1; n <= page.LineCount(); ++n) {
            HelpPage fresh;
            fresh.AppendParagraph({c.wrapped, c.text});
            fresh.SetWrapWidth(c.width);
            single.push_back(fresh.LineText(n));
        }
        EXPECT_EQ(single, c.lines);
    }
}

TEST(HelpLayout, NoHelpPageHasTwoLines) {
    // The page for a context without a page: an empty line, then the message indented by one
    // blank.
    std::unique_ptr<HelpPage> page = HelpFileReader::NoHelpPage();
    EXPECT_EQ(PageLines(*page, 70), (Lines{"", " No help available in this context."}));
    EXPECT_EQ(page->ReferenceCount(), 0);
}

// A title, an empty paragraph, a wrapped paragraph and a fixed list.
const PageSpec kPage = {
    {{"Title\r", false},
     {"", true},
     {"one two three four five", true},
     {"\rkey  action\rkey2 other", false}},
    {},
};

TEST(HelpLayout, ReferencesAfterWrapping) {
    struct Case {
        const char* word;
        int16_t width;
        int line;
        int column;
    };
    const std::vector<Case> cases = {
        {"Title", 10, 1, 0}, {"two", 10, 2, 4},    {"four", 10, 3, 6},  {"five", 10, 4, 0},
        {"four", 30, 2, 14}, {"action", 10, 6, 5}, {"other", 30, 5, 5}, {"five", 1, 17, 0},
    };
    PageSpec spec = kPage;
    for (const Case& c : cases) {
        // Reference i targets 100 + i and spans its word, found at the word's first occurrence in
        // the page text.
        spec.references.push_back({uint16_t(spec.references.size() + 100), OffsetOf(spec, c.word),
                                   uint8_t(std::string(c.word).size())});
    }
    HelpPage page = MakePage(spec);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.word) + " at width " + std::to_string(c.width));
        page.SetWrapWidth(c.width);
        const HelpReferencePlace place = page.LocateReference(int(i + 1));
        EXPECT_EQ(place.Line, c.line);
        EXPECT_EQ(place.Column, c.column);
        EXPECT_EQ(place.Length, int(std::string(c.word).size()));
        EXPECT_EQ(place.TargetContext, 100 + i);
        // The reference's text starts at that place in that line (a word wider than the width
        // goes on on the next line).
        const std::string word = c.word;
        // At width 1 only a word's first letter fits on its line, so only that much is compared.
        const size_t shown = std::min<size_t>(word.size(), size_t(std::max<int>(c.width, 1)));
        EXPECT_EQ(page.LineText(c.line).substr(size_t(c.column), shown), word.substr(0, shown));
    }
    EXPECT_EQ(page.LocateReference(0).Line, 0);
    EXPECT_EQ(page.LocateReference(int(cases.size()) + 1).Line, 0);
}

TEST(HelpLayout, ReferenceOnTheSecondRun) {
    HelpPage page;
    // The carriage return counts in the offsets: "de" starts at offset 5 and lands at column 0 of
    // the second run's line.
    page.AppendParagraph({false, "abc\rde"});
    page.AppendReference({9, 5, 2});
    page.SetWrapWidth(70);
    const HelpReferencePlace place = page.LocateReference(1);
    EXPECT_EQ(place.Line, 2);
    EXPECT_EQ(place.Column, 0);
}

TEST(HelpLayout, LinesAskedInAnyOrderMatchTheLayout) {
    HelpPage page = MakePage(kPage);
    const Lines all = PageLines(page, 10);
    // At width 10 the empty paragraph gives no line, while the fixed list's leading carriage
    // return gives the empty fifth line.
    ASSERT_EQ(all,
              (Lines{"Title", "one two ", "three four ", "five", "", "key  action", "key2 other"}));
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4}, {3, 10, 11, 4}, {7, 8, 2, 2}, {5, 1, 6}, {9, 7},
    };
    for (const std::vector<int>& order : orders) {
        HelpPage fresh = MakePage(kPage);
        fresh.SetWrapWidth(10);
        for (int n : order) {
            // Lines past the seventh come back empty.
            const std::string expected = n <= int(all.size()) ? all[size_t(n - 1)] : "";
            EXPECT_EQ(fresh.LineText(n), expected) << "line " << n;
        }
    }
    // A change of width lays the text out again.
    page.SetWrapWidth(10);
    EXPECT_EQ(page.LineText(2), "one two ");
    page.SetWrapWidth(30);
    EXPECT_EQ(page.LineText(2), "one two three four five");
    EXPECT_EQ(page.LineText(3), "");
}

}  // namespace

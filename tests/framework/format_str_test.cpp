/*
 * Checks FormatStr, which fills a printf-like format from a list of FormatArg values. One table
 * covers plain text, widths, left alignment, zero padding, upper-case hex, %c and "%%". It also
 * covers the "%n#" form, which picks an argument by index, and argument lists that are too short
 * or hold the wrong type. The second test checks that a fixed-layout information line keeps its
 * length for any character code.
 */
#include "framework/dialogs/format_str.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> params;
    const char* expected;
};

TEST(FormatStr, TableOfCases) {
    // With "%n#" the next specifier takes argument n, counted from zero, so {7, 9} under "%1#%d
    // %0#%d" prints "9 7". An index past the list gives a default value, as a missing argument
    // does.
    const std::vector<FormatCase> cases = {
        {"plain text", {}, "plain text"},
        {"Error reading file %s.", {"/tmp/a.txt"}, "Error reading file /tmp/a.txt."},
        {"%s has been modified. Save?", {"NOTES.TXT"}, "NOTES.TXT has been modified. Save?"},
        {" %d:%d ", {12, 3}, " 12:3 "},
        {"%d", {-42}, "-42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%05d", {-42}, "-0042"},
        {"%x", {255}, "FF"},
        {"%02x", {10}, "0A"},
        {"%04x", {0x1F}, "001F"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%c", {'A'}, "A"},
        {"%8s|", {"abc"}, "     abc|"},
        {"%-8s|", {"abc"}, "abc     |"},
        {"%2s", {"longer"}, "longer"},
        {"100%%", {}, "100%"},
        {"%1#%d %0#%d", {7, 9}, "9 7"},
        {"  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {65}, "  Char: A Decimal:  65 Hex: 41  "},
        {"  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {7}, "  Char: \x07 Decimal:   7 Hex: 07  "},
        // Missing or mismatched parameters never read past the list.
        {"%s and %s", {"one"}, "one and "},
        {"%d", {}, "0"},
        {"%d", {"text"}, "0"},
        {"%s", {5}, ""},
        {"%9#%d", {1}, "0"},
        // A trailing percent or an unknown specifier is kept as text or dropped, no crash.
        {"50%", {}, "50"},
        {"%q", {}, "%q"},
    };
    // The format string is streamed on failure so the failing row can be identified.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatStr(c.format, c.params), c.expected) << "format: " << c.format;
    }
}

TEST(FormatStr, AsciiInfoLineIsExactly32Characters) {
    // Every code prints one character through %c, and %3d and %02x fill exactly three and two
    // columns for values up to 255, so the line stays 32 long.
    for (int code : {0, 65, 127, 255}) {
        EXPECT_EQ(FormatStr("  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {code}).size(), 32u);
    }
}

}  // namespace

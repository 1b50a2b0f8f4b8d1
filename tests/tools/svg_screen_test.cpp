// The screenshot tool's SVG: a small screen against a picture written out by hand, and what the
// writer must never put into the XML.
#include "tools/screenshot/svg_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KDX_SOURCE_DIR) + "/tests/tools/fixtures/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two cells of yellow on blue, a blank on a bright background (bit 7 is not blinking), a full
// block in grey, a smiley (character 1) and an ampersand in white on black.
TEST(SvgScreenTest, SmallScreenAsAPicture) {
    term::ScreenBuffer screen(term::ScreenSize{3, 2});
    screen.At(0, 0) = {'A', 0x1E};
    screen.At(1, 0) = {'<', 0x1E};
    screen.At(2, 0) = {' ', 0xC0};
    screen.At(0, 1) = {0xDB, 0x07};
    screen.At(1, 1) = {0x01, 0x0F};
    screen.At(2, 1) = {'&', 0x0F};
    const std::string expected = Fixture("three_by_two.svg");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ScreenToSvg(screen), expected);
}

// Every byte becomes a glyph or a blank: no control character reaches the XML.
TEST(SvgScreenTest, EveryByteGivesWellFormedText) {
    term::ScreenBuffer screen(term::ScreenSize{16, 16});
    for (int code = 0; code < 256; ++code) {
        screen.At(code % 16, code / 16) = {static_cast<uint8_t>(code), 0x1F};
    }
    const std::string svg = ScreenToSvg(screen);
    for (unsigned char c : svg) {
        EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
    }
    EXPECT_NE(svg.find("&amp;"), std::string::npos);
    EXPECT_NE(svg.find("&lt;"), std::string::npos);
    EXPECT_NE(svg.find("&gt;"), std::string::npos);
}

}  // namespace

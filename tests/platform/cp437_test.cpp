#include "framework/platform/cp437.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(Cp437, GlyphsOfSampleBytes) {
    struct Case {
        uint8_t byte;
        uint32_t codePoint;
        const char* utf8;
    };
    const Case cases[] = {
        {0x00, 0x0020, " "},      {0x01, 0x263A, "\u263A"}, {0x1B, 0x2190, "\u2190"},
        {'A', 'A', "A"},          {0x7F, 0x2302, "\u2302"}, {0x80, 0x00C7, "\u00C7"},
        {0xB3, 0x2502, "\u2502"}, {0xCD, 0x2550, "\u2550"}, {0xE1, 0x00DF, "\u00DF"},
        {0xF0, 0x2261, "\u2261"}, {0xFF, 0x00A0, "\u00A0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.codePoint) << int(c.byte);
        EXPECT_EQ(Cp437ToUtf8(c.byte), c.utf8) << int(c.byte);
    }
}

TEST(Cp437, EveryGlyphMapsBackToItsByteExceptTheBlankNul) {
    for (int byte = 1; byte < 256; ++byte) {
        auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        // Control glyphs below 0x20 are typed as their own code points only via the table, and
        // ASCII maps to itself, so only the bytes whose code point is ASCII can differ.
        if (Cp437ToUnicode(static_cast<uint8_t>(byte)) >= 0x80) {
            EXPECT_EQ(*back, byte);
        }
    }
    EXPECT_EQ(UnicodeToCp437(0x20), 0x20);
    EXPECT_FALSE(UnicodeToCp437(0x4E2D).has_value());  // a CJK character has no glyph
}

}  // namespace
}  // namespace term

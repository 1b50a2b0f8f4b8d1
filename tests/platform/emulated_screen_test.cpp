#include "framework/platform/emulated_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/cp437.h"

namespace term {
namespace {

// A 6x4 screen painted "abcdef", "ghijkl", ... in white on blue, cursor at home.
EmulatedScreen Lettered(TerminalDialect dialect = TerminalDialect::Xterm) {
    EmulatedScreen screen(ScreenSize{6, 4}, ColorMode::Ansi16, dialect);
    std::string bytes = "\x1b[0m\x1b[2J\x1b[97;44m";
    for (int y = 0; y < 4; ++y) {
        bytes += "\x1b[" + std::to_string(y + 1) + "H";
        for (int x = 0; x < 6; ++x) bytes += static_cast<char>('a' + y * 6 + x);
    }
    bytes += "\x1b[H";
    EXPECT_TRUE(screen.Apply(bytes)) << screen.Error();
    return screen;
}

// The rows as text, '.' for a cell that is not painted.
std::vector<std::string> Rows(const EmulatedScreen& screen) {
    std::vector<std::string> rows;
    for (int y = 0; y < screen.Cells().Height(); ++y) {
        std::string row;
        for (int x = 0; x < screen.Cells().Width(); ++x) {
            row += screen.Painted(x, y) ? static_cast<char>(screen.Cells().At(x, y).ch) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(EmulatedScreen, MovesWritesAndScrolls) {
    struct Case {
        const char* bytes;
        std::vector<std::string> rows;
        int x, y;
    };
    const Case cases[] = {
        {"\x1b[2;3HXY", {"abcdef", "ghXYkl", "mnopqr", "stuvwx"}, 4, 1},
        {"\x1b[3GX\x1b[2CY\rZ", {"ZbXdeY", "ghijkl", "mnopqr", "stuvwx"}, 1, 0},
        {"\x1b[2HX\nY\r\nZ", {"abcdef", "Xhijkl", "mYopqr", "Ztuvwx"}, 1, 3},
        {"\x1b[4dX", {"abcdef", "ghijkl", "mnopqr", "Xtuvwx"}, 1, 3},
        // The region is set (the cursor goes home), scrolled, reset.
        {"\x1b[2;4r\x1b[S\x1b[r", {"abcdef", "mnopqr", "stuvwx", "......"}, 0, 0},
        {"\x1b[2;4r\x1b[2T\x1b[r", {"abcdef", "......", "......", "ghijkl"}, 0, 0},
        {"\x1b[1;3r\x1b[3H\033D\x1b[r", {"ghijkl", "mnopqr", "......", "stuvwx"}, 0, 0},
        {"\x1b[2;3r\x1b[2H\x1bM\x1b[r", {"abcdef", "......", "ghijkl", "stuvwx"}, 0, 0},
        // A line feed inside the region moves down without scrolling.
        {"\x1b[1;3r\x1b[2H\nX", {"abcdef", "ghijkl", "Xnopqr", "stuvwx"}, 1, 2},
        {"\x1b[2J", {"......", "......", "......", "......"}, 0, 0},
        // Glyphs arrive as UTF-8 and are kept as code page 437 bytes.
        {"\xe2\x94\x82\xe2\x98\xba\xc3\xa9\xc2\xa0",
         {"\xb3\x01\x82\xff"
          "ef",
          "ghijkl", "mnopqr", "stuvwx"},
         4,
         0},
    };
    for (const Case& c : cases) {
        EmulatedScreen screen = Lettered();
        ASSERT_TRUE(screen.Apply(c.bytes)) << screen.Error() << " in " << c.bytes;
        EXPECT_EQ(Rows(screen), c.rows) << c.bytes;
        EXPECT_EQ(screen.Cursor().x, c.x) << c.bytes;
        EXPECT_EQ(screen.Cursor().y, c.y) << c.bytes;
    }
}

// Erased and scrolled-in cells: blanks in the colours in force on a back-colour-erase terminal
// (shown as their attribute's last hex digit here), unpainted otherwise or in default colours.
TEST(EmulatedScreen, ErasesWithTheBackgroundInForceWhereTheTerminalDoes) {
    struct Case {
        bool backColorErase;
        const char* bytes;
        std::vector<std::string> rows;
        int x, y;
    };
    const Case cases[] = {
        {true, "\x1b[2;3H\x1b[93;41m\x1b[K", {"abcdef", "gh    ", "mnopqr", "stuvwx"}, 2, 1},
        {false, "\x1b[2;3H\x1b[93;41m\x1b[K", {"abcdef", "gh....", "mnopqr", "stuvwx"}, 2, 1},
        {true, "\x1b[3;2H\x1b[2X", {"abcdef", "ghijkl", "m  pqr", "stuvwx"}, 1, 2},
        {true, "\x1b[3;5H\x1b[9X", {"abcdef", "ghijkl", "mnop  ", "stuvwx"}, 4, 2},
        {true, "\x1b[0m\x1b[H\x1b[K", {"......", "ghijkl", "mnopqr", "stuvwx"}, 0, 0},
        // A region stays set: a line feed at its bottom margin scrolls in a coloured blank row.
        {true, "\x1b[2;3r\x1b[3;4H\n", {"abcdef", "mnopqr", "      ", "stuvwx"}, 3, 2},
        {false, "\x1b[2;3r\x1b[2;4H\x1bM", {"abcdef", "......", "ghijkl", "stuvwx"}, 3, 1},
    };
    for (const Case& c : cases) {
        EmulatedScreen screen = Lettered();
        screen.SetBackColorErase(c.backColorErase);
        ASSERT_TRUE(screen.Apply(c.bytes)) << screen.Error() << " in " << c.bytes;
        EXPECT_EQ(Rows(screen), c.rows) << c.bytes;
        EXPECT_EQ(screen.Cursor().x, c.x) << c.bytes;
        EXPECT_EQ(screen.Cursor().y, c.y) << c.bytes;
    }
    EmulatedScreen screen = Lettered();
    screen.SetBackColorErase(true);
    ASSERT_TRUE(screen.Apply("\x1b[2;3H\x1b[93;41m\x1b[K"));
    EXPECT_EQ(screen.Cells().At(5, 1), (Cell{' ', 0x4E}));
}

// DECSC saves the place and the colours, DECRC brings both back, as often as it is sent.
TEST(EmulatedScreen, SavesAndRestoresThePlaceAndTheColours) {
    EmulatedScreen screen = Lettered();
    ASSERT_TRUE(screen.Apply("\x1b[2;2H\x1b" "7\x1b[30;47m\x1b[4;5HX\x1b" "8Y\x1b" "8"))
        << screen.Error();
    EXPECT_EQ(Rows(screen), (std::vector<std::string>{"abcdef", "gYijkl", "mnopqr", "stuvXx"}));
    EXPECT_EQ(screen.Cells().At(4, 3).attr, 0x70);
    EXPECT_EQ(screen.Cells().At(1, 1).attr, 0x1F);
    EXPECT_EQ(screen.Cursor().x, 1);
    EXPECT_EQ(screen.Cursor().y, 1);
}

TEST(EmulatedScreen, ColoursCursorShapeAndVisibility) {
    struct Case {
        ColorMode mode;
        TerminalDialect dialect;
        const char* bytes;
        uint8_t attr;  // of the cell written with 'A'
        bool visible, block;
    };
    const Case cases[] = {
        {ColorMode::Ansi16, TerminalDialect::Xterm, "\x1b[97;44mA\x1b[2 q", 0x1F, true, true},
        {ColorMode::Ansi16, TerminalDialect::Xterm, "\x1b[33;101mA\x1b[4 q\x1b[?25l", 0xC6, false,
         false},
        {ColorMode::TrueColor, TerminalDialect::Xterm,
         "\x1b[38;2;255;255;85;48;2;0;0;170mA\x1b[?25h", 0x1E, true, false},
        {ColorMode::Monochrome, TerminalDialect::Xterm, "\x1b[1;7mA", 0x78, true, false},
        {ColorMode::Monochrome, TerminalDialect::Xterm, "\x1b[7m\x1b[0mA", 0x07, true, false},
        {ColorMode::Ansi16, TerminalDialect::LinuxConsole, "\x1b[30;47mA\x1b[?6c", 0x70, true,
         true},
    };
    for (const Case& c : cases) {
        EmulatedScreen screen(ScreenSize{4, 2}, c.mode, c.dialect);
        ASSERT_TRUE(screen.Apply(c.bytes)) << screen.Error() << " in " << c.bytes;
        EXPECT_EQ(screen.Cells().At(0, 0).ch, 'A');
        EXPECT_EQ(screen.Cells().At(0, 0).attr, c.attr) << c.bytes;
        EXPECT_EQ(screen.Cursor().visible, c.visible) << c.bytes;
        EXPECT_EQ(screen.Cursor().block, c.block) << c.bytes;
    }
}

// What a real terminal might take otherwise, or what the encoder must never send.
TEST(EmulatedScreen, RefusesBytesWithAnUnsureEffect) {
    struct Case {
        TerminalDialect dialect;
        const char* bytes;
    };
    const Case cases[] = {
        {TerminalDialect::Xterm, "\x1b[1;6HXY"},       // a glyph after the last column
        {TerminalDialect::Xterm, "\x1b[1;6HX\x1b[C"},  // a relative move there
        {TerminalDialect::Xterm, "\x1b[1;6HX\n"},      // a line feed there
        {TerminalDialect::Xterm, "\x1b[4H\n"},         // a line feed on the last row scrolls
        {TerminalDialect::Xterm, "\x1b[H\x1bM"},       // so does a reverse index on the first
        {TerminalDialect::Xterm, "\x1b[0mA"},          // a glyph in the default colours
        {TerminalDialect::Xterm, "\x07"},              // a control byte
        {TerminalDialect::Xterm, "\xc2\x9b"},          // a C1 control as a glyph
        {TerminalDialect::Xterm, "\xe2\x94"},          // a glyph cut short
        {TerminalDialect::Xterm, "\xf0\x9f\x98\x80"},  // outside code page 437
        {TerminalDialect::Xterm, "\x1b[5;1H"},         // a position off the screen
        {TerminalDialect::Xterm, "\x1b[3;2r"},         // a region upside down
        {TerminalDialect::Xterm, "\x1b[1K"},           // an erase the encoder never sends
        {TerminalDialect::Xterm, "\x1b[1;6HX\x1b[K"},  // an erase after the last column
        {TerminalDialect::Xterm, "\x1b[1;6HX\x1b" "7"},  // a save there
        {TerminalDialect::Xterm, "\x1b" "8"},           // a restore with nothing saved
        {TerminalDialect::Xterm, "\x1b[38;5;20m"},     // a colour form it never sends
        {TerminalDialect::Xterm, "\x1b[?2026h"},       // synchronized output left open
        {TerminalDialect::Xterm, "\x1b[?2026l"},       // closed without being opened
        {TerminalDialect::Xterm, "\x1b[?1049h"},       // a mode the encoder never sets
        {TerminalDialect::Xterm, "\x1b[12"},           // an unfinished sequence
        {TerminalDialect::Xterm, "\x1b"},              // a lone ESC
        {TerminalDialect::LinuxConsole, "\x1b[S"},     // no SU/SD on the console
        {TerminalDialect::LinuxConsole, "\x1b[2 q"},   // nor DECSCUSR
    };
    for (const Case& c : cases) {
        EmulatedScreen screen = Lettered(c.dialect);
        EXPECT_FALSE(screen.Apply(c.bytes)) << "accepted " << c.bytes;
        EXPECT_FALSE(screen.Error().empty()) << c.bytes;
    }
}

TEST(EmulatedScreen, DifferencesNameTheFirstWrongCellOrTheCursor) {
    EmulatedScreen screen = Lettered();
    ScreenBuffer frame(ScreenSize{6, 4});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            frame.At(x, y) = Cell{static_cast<uint8_t>('a' + y * 6 + x), 0x1F};
        }
    }
    const CursorState home{0, 0, true, false};
    EXPECT_EQ(screen.Differences(frame, home), "");
    EXPECT_EQ(screen.Differences(frame, CursorState{}), "the cursor shows");
    EXPECT_EQ(screen.Differences(frame, CursorState{1, 0, true, true}),
              "the cursor is at 0,0 (underline), not 1,0 (block)");
    frame.At(2, 1).attr = 0x1E;
    EXPECT_EQ(screen.Differences(frame, home), "cell 2,1 shows 69/1F, not 69/1E");
    frame.At(2, 1).attr = 0x1F;
    // A scrolled-in row is blank, but in no colour the program chose.
    ASSERT_TRUE(screen.Apply("\x1b[3;4r\x1b[S\x1b[r"));
    for (int x = 0; x < 6; ++x) {
        frame.At(x, 2) = frame.At(x, 3);
        frame.At(x, 3) = Cell{' ', 0x07};
    }
    EXPECT_EQ(screen.Differences(frame, home), "cell 0,3 shows 20/07 (unpainted), not 20/07");
    // Byte 0 looks like a space.
    ASSERT_TRUE(screen.Apply("\x1b[4H\x1b[37;40m      \x1b[H"));
    frame.At(0, 3).ch = 0;
    EXPECT_EQ(screen.Differences(frame, home), "");
}

}  // namespace
}  // namespace term

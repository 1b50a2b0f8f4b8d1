#include "framework/platform/frame_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/platform/emulated_screen.h"

namespace term {
namespace {

// A screen of 80x25 blank cells in light grey on black, already shown by the encoder; every
// frame's bytes must make the emulated terminal show it exactly.
struct Shown {
    explicit Shown(ColorMode colors = ColorMode::Ansi16, ScreenSize size = {80, 25})
        : encoder(colors), back(size), screen(size, colors) {
        Frame();
    }
    std::string Frame() {
        std::string out;
        encoder.Encode(back, cursor, out);
        if (screen.Cells().Size() != back.Size()) screen.Resize(back.Size());
        EXPECT_TRUE(screen.Apply(out)) << screen.Error();
        EXPECT_EQ(screen.Differences(back, cursor), "");
        return out;
    }
    void SetBackColorErase(bool enabled) {
        encoder.SetBackColorErase(enabled);
        screen.SetBackColorErase(enabled);
    }
    FrameEncoder encoder;
    ScreenBuffer back;
    CursorState cursor;
    EmulatedScreen screen;
};

TEST(FrameEncoder, FirstFrameClearsAndPaintsEverything) {
    FrameEncoder encoder;
    ScreenBuffer back(ScreenSize{4, 2});
    back.At(0, 0) = Cell{'A', 0x1F};
    std::string out;
    encoder.Encode(back, CursorState{}, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[H\x1b[97;44mA\x1b[37;40m   \x1b[2H    \x1b[?25l");
    // Synchronized-output brackets only for a terminal that knows them, and only around a
    // frame of some size.
    back.Resize(ScreenSize{20, 5});
    out.clear();
    encoder.Encode(back, CursorState{}, out);
    EXPECT_EQ(out.substr(0, 8), "\x1b[0m\x1b[2J");
    encoder.SetSynchronizedOutput(true);
    encoder.Invalidate();
    out.clear();
    encoder.Encode(back, CursorState{}, out);
    EXPECT_EQ(out.substr(0, 16), "\x1b[?2026h\x1b[0m\x1b[2J");
    EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l");
    back.At(0, 0).ch = 'B';
    out.clear();
    encoder.Encode(back, CursorState{}, out);
    EXPECT_EQ(out, "\x1b[HB");
}

TEST(FrameEncoder, UnchangedFrameWritesNothing) {
    Shown shown;
    EXPECT_EQ(shown.Frame(), "");
    shown.cursor = CursorState{5, 5, true, false};
    EXPECT_NE(shown.Frame(), "");
    EXPECT_EQ(shown.Frame(), "");  // the same visible cursor again
    EXPECT_EQ(shown.encoder.LastFrameBytes(), 0u);
}

TEST(FrameEncoder, OneChangedCellIsOneMoveAndOneGlyph) {
    Shown shown;
    shown.back.At(9, 4).ch = 'X';
    EXPECT_EQ(shown.Frame(), "\x1b[5;10HX");
    shown.back.At(79, 24) = Cell{0xB3, 0x1E};  // new colours: one SGR, glyph as UTF-8
    EXPECT_EQ(shown.Frame(), "\x1b[25;80H\x1b[93;44m\xe2\x94\x82");
    shown.back.At(0, 24).attr = 0x17;  // only the foreground differs from the SGR in force
    EXPECT_EQ(shown.Frame(), "\x1b[25H\x1b[37m ");
}

TEST(FrameEncoder, PicksTheCheapestCursorMove) {
    struct Case {
        std::vector<int> columns;  // changed cells of row 2 (after a first change at row 1)
        const char* bytes;
    };
    const Case cases[] = {
        // The row below: a line feed, then the move within the row.
        {{3, 6}, "\n  A  A"},              // a short clean gap is re-sent
        {{3, 20}, "\n  A\x1b[16CA"},      // a long one is skipped with CUF
        {{3, 4}, "\n  AA"},                // adjacent cells need no move at all
        {{60, 3}, "\n  A\x1b[56CA"},      // runs in row order when the cost is the same
        {{0}, "\n\rA"},                   // first column: LF CR
        {{70}, "\n\x1b[69CA"},          // as long as a CUP: the line feed first
    };
    for (const Case& c : cases) {
        Shown shown;
        shown.back.At(0, 1).ch = 'B';
        EXPECT_EQ(shown.Frame(), "\x1b[2HB");
        for (int x : c.columns) shown.back.At(x, 2).ch = 'A';
        EXPECT_EQ(shown.Frame(), c.bytes);
    }
    Shown shown;
    shown.back.At(0, 1).ch = 'B';
    shown.Frame();
    shown.back.At(3, 3).ch = 'A';  // two rows down
    EXPECT_EQ(shown.Frame(), "\x1b[4;4HA");
}

TEST(FrameEncoder, AfterTheLastColumnThePositionIsUnknown) {
    Shown shown;
    shown.cursor = CursorState{79, 3, true, false};
    shown.Frame();
    shown.back.At(79, 3).ch = 'A';
    shown.back.At(0, 4).ch = 'B';
    // No CR LF after the last column: the terminal may be in its pending-wrap state. The cursor
    // goes back to the place it had when the frame began, saved there.
    EXPECT_EQ(shown.Frame(), "\x1b" "7A\x1b[5HB\x1b" "8");
}

// The cursor's final place is saved (DECSC) where the frame passes it and restored (DECRC) where
// that is cheaper than moving; the colours in force there come back with it.
TEST(FrameEncoder, ReturnsToTheCursorWithASavedPlace) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // written with 'X' in white on blue
        CursorState cursor;
        const char* bytes;
    };
    const Case cases[] = {
        {"far change, cursor stays", {{70, 20}}, {5, 5, true, false},
         "\x1b" "7\x1b[21;71H\x1b[97;44mX\x1b" "8"},
        {"near change: a move is as cheap", {{7, 5}}, {5, 5, true, false},
         "  \x1b[97;44mX\x1b[6G"},
        // Typing: the cell at the cursor, then the indicator; the cursor stood right after the
        // typed cell, with its colours.
        {"typed cell and indicator", {{5, 5}, {10, 24}}, {6, 5, true, false},
         "\x1b[97;44mX\x1b" "7\x1b[25;11HX\x1b" "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        shown.cursor = CursorState{5, 5, true, false};
        shown.Frame();
        for (auto [x, y] : c.cells) shown.back.At(x, y) = Cell{'X', 0x1F};
        shown.cursor = c.cursor;
        EXPECT_EQ(shown.Frame(), c.bytes);
    }
}

// Runs of changed cells go in the order that needs the fewest moves and colour changes.
TEST(FrameEncoder, OrdersRunsToSaveColourChanges) {
    Shown shown;
    shown.back.At(0, 2) = Cell{'A', 0x1F};
    shown.back.At(0, 4) = Cell{'C', 0x1F};
    shown.back.At(0, 3) = Cell{'B', 0x07};  // the colours already in force
    EXPECT_EQ(shown.Frame(), "\x1b[4HB\n\r\x1b[97;44mC\x1b[3HA");
}

// On a back-colour-erase terminal a run of blanks is erased where that is cheaper than writing
// it: EL to the end of the row (then what follows is written), ECH inside the row.
TEST(FrameEncoder, ErasesBlanksWhereTheTerminalFillsWithTheBackground) {
    struct Case {
        const char* name;
        int from, to;     // the blanks in row 2 (x from..to-1), the rest 'x'
        int last;         // a 'y' at this column, or -1
        bool erase;       // the terminal erases with the background colour
        ColorMode colors;
        const char* bytes;
    };
    const Case cases[] = {
        {"tail", 2, 80, -1, true, ColorMode::Ansi16, "\x1b[3;3H\x1b[K"},
        {"inside", 10, 30, -1, true, ColorMode::Ansi16, "\x1b[3;11H\x1b[20X"},
        {"tail before a cell to write", 10, 79, 79, true, ColorMode::Ansi16,
         "\x1b[3;11H\x1b[K\x1b[69Cy"},
        {"too short to pay", 10, 13, -1, true, ColorMode::Ansi16, "\x1b[3;11H   "},
        {"not erased with the default colours", 40, 80, -1, false, ColorMode::Ansi16, nullptr},
        {"not in monochrome", 40, 80, -1, true, ColorMode::Monochrome, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown(c.colors);
        shown.SetBackColorErase(c.erase);
        for (int x = 0; x < 80; ++x) shown.back.At(x, 2).ch = 'x';
        shown.Frame();
        for (int x = c.from; x < c.to; ++x) shown.back.At(x, 2).ch = ' ';
        if (c.last >= 0) shown.back.At(c.last, 2).ch = 'y';
        const std::string out = shown.Frame();
        if (c.bytes != nullptr) {
            EXPECT_EQ(out, c.bytes);
        } else {
            EXPECT_EQ(out, "\x1b[3;" + std::to_string(c.from + 1) + "H" +
                               std::string(static_cast<size_t>(c.to - c.from), ' '));
        }
    }
}

TEST(FrameEncoder, GapWithOtherColoursIsNotResent) {
    Shown shown;
    shown.back.At(1, 0).attr = 0x70;
    shown.back.At(2, 0).attr = 0x70;
    shown.Frame();
    shown.back.At(0, 0).ch = 'A';
    shown.back.At(3, 0).ch = 'B';
    EXPECT_EQ(shown.Frame(), "\r\x1b[37;40mA\x1b[2CB");
}

TEST(FrameEncoder, ColourModes) {
    struct Case {
        ColorMode mode;
        uint8_t attr;
        const char* sgr;
    };
    const Case cases[] = {
        {ColorMode::Ansi16, 0x1F, "\x1b[97;44m"},
        {ColorMode::Ansi16, 0x9E, "\x1b[93;104m"},  // bit 7: bright background, no blink
        {ColorMode::Ansi16, 0x46, "\x1b[33;41m"},   // brown is ANSI yellow
        {ColorMode::Ansi16, 0x07, ""},              // the colours already in force
        {ColorMode::TrueColor, 0x1F, "\x1b[38;2;255;255;255;48;2;0;0;170m"},
        {ColorMode::TrueColor, 0x06, "\x1b[38;2;170;85;0m"},
        {ColorMode::Monochrome, 0x70, "\x1b[7m"},    // background brighter: reverse video
        {ColorMode::Monochrome, 0x1F, "\x1b[1m"},    // intensity foreground: bold
        {ColorMode::Monochrome, 0x3F, "\x1b[1m"},    // white on cyan is still bold, not reverse
        {ColorMode::Monochrome, 0x78, "\x1b[1;7m"},  // dark grey on light grey: both
        {ColorMode::Monochrome, 0x07, ""},
        {ColorMode::Monochrome, 0x17, ""},  // blue background, plain in monochrome
    };
    for (const Case& c : cases) {
        Shown shown(c.mode);  // the blank screen leaves attribute 07 in force
        shown.back.At(0, 0).ch = 'D';
        shown.back.At(1, 0) = Cell{'C', c.attr};
        EXPECT_EQ(shown.Frame(), std::string("\x1b[HD") + c.sgr + "C")
            << int(c.mode) << " attr " << int(c.attr);
    }
}

TEST(FrameEncoder, MonochromeTurnsAttributesOffWithAReset) {
    Shown shown(ColorMode::Monochrome);
    shown.back.At(0, 0) = Cell{'A', 0x0F};
    shown.back.At(1, 0) = Cell{'B', 0x70};
    shown.back.At(2, 0) = Cell{'C', 0x07};
    EXPECT_EQ(shown.Frame(), "\x1b[H\x1b[1mA\x1b[0;7mB\x1b[0mC");
}

TEST(FrameEncoder, CursorPlaceShapeAndVisibility) {
    Shown shown;
    shown.cursor = CursorState{3, 2, true, false};
    EXPECT_EQ(shown.Frame(), "\x1b[3;4H\x1b[4 q\x1b[?25h");  // inserting: underline
    shown.cursor.block = true;
    EXPECT_EQ(shown.Frame(), "\x1b[2 q");  // overwriting: block
    shown.cursor.x = 4;
    EXPECT_EQ(shown.Frame(), "\x1b[C");
    shown.cursor.x = 1;
    EXPECT_EQ(shown.Frame(), "\x1b[2G");  // backwards within the row
    shown.cursor.x = 4;
    EXPECT_EQ(shown.Frame(), "\x1b[3C");
    shown.back.At(4, 2).ch = 'x';  // typing moves the cursor on by itself
    shown.cursor.x = 5;
    EXPECT_EQ(shown.Frame(), "x");
    shown.cursor.visible = false;
    EXPECT_EQ(shown.Frame(), "\x1b[?25l");
    shown.cursor = CursorState{90, 2, true, true};  // off the screen: hidden
    EXPECT_EQ(shown.Frame(), "");
}

TEST(FrameEncoder, InvalidateAndResizeRepaintEverything) {
    Shown shown(ColorMode::Ansi16, ScreenSize{20, 3});
    shown.encoder.Invalidate();
    std::string out = shown.Frame();
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    shown.back.Resize(ScreenSize{12, 4});
    out = shown.Frame();
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(out.find("\x1b[4H"), std::string::npos);  // the new last row is painted
}

// The emulated terminal is strict: it refuses a glyph or a relative move where the cursor's
// place is unsure (right after the last column) and anything the encoder should never send.
TEST(FrameEncoder, RandomFramesReproduceTheScreenExactly) {
  for (bool erase : {false, true}) {
    const ScreenSize size{23, 7};
    std::mt19937 random(7);
    FrameEncoder encoder;
    encoder.SetBackColorErase(erase);
    ScreenBuffer back(size);
    EmulatedScreen terminal(size);
    terminal.SetBackColorErase(erase);
    for (int frame = 0; frame < 400; ++frame) {
        const int changes = static_cast<int>(random() % 12);
        if (random() % 4 == 0) {
            // A stretch of blanks, to the end of the row or not.
            const int y = static_cast<int>(random() % size.height);
            const int x0 = static_cast<int>(random() % size.width);
            const int x1 = random() % 2 == 0 ? size.width
                                             : x0 + static_cast<int>(random() % (size.width - x0));
            const Cell blank{static_cast<uint8_t>(random() % 2 == 0 ? ' ' : 0),
                             static_cast<uint8_t>("\x07\x1f\x70"[random() % 3])};
            for (int x = x0; x < x1; ++x) back.At(x, y) = blank;
        }
        for (int k = 0; k < changes; ++k) {
            Cell& cell = back.At(static_cast<int>(random() % size.width),
                                 static_cast<int>(random() % size.height));
            cell.ch = static_cast<uint8_t>("ab \xb3\xc4\x01\x00\xff"[random() % 8]);
            cell.attr = static_cast<uint8_t>("\x07\x1f\x70"[random() % 3]);
        }
        if (random() % 50 == 0) encoder.Invalidate();
        CursorState cursor{static_cast<int>(random() % size.width),
                           static_cast<int>(random() % size.height), random() % 2 == 0, false};
        std::string out;
        encoder.Encode(back, cursor, out);
        ASSERT_TRUE(terminal.Apply(out)) << terminal.Error() << " in frame " << frame;
        ASSERT_EQ(terminal.Differences(back, cursor), "") << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace term

#include "framework/platform/line_shifts.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/platform/emulated_screen.h"
#include "framework/platform/frame_encoder.h"

namespace term {
namespace {

constexpr int kDocumentLines = 400;

// Line n of a document: indented, with words that differ from line to line.
std::string Line(int n) {
    static const char* const kWords[] = {"alpha", "beta",  "gamma",  "delta", "count",
                                         "index", "value", "buffer", "node",  "state"};
    std::string line(static_cast<size_t>((n % 4) * 4), ' ');
    line += "line " + std::to_string(n);
    const size_t length = 24 + static_cast<size_t>(n * 37 % 45);
    for (unsigned k = static_cast<unsigned>(n); line.size() < length; k = k * 7 + 3) {
        line += std::string(" ") + kWords[k % 10];
    }
    return line.substr(0, length);
}

// A framed editor window: corners at (left, top) and (right, bottom), text lines from `first`
// on, a scroll bar in the right edge whose thumb follows `first`, and "line:col" in the bottom
// edge.
struct Window {
    int left, top, right, bottom;
};

void Put(ScreenBuffer& screen, int x, int y, uint8_t ch, uint8_t attr) {
    screen.At(x, y) = Cell{ch, attr};
}

void DrawWindow(ScreenBuffer& screen, const Window& w, int first, int lineOffset = 0) {
    for (int x = w.left; x <= w.right; ++x) {
        Put(screen, x, w.top, 0xCD, 0x1F);
        Put(screen, x, w.bottom, 0xCD, 0x1F);
    }
    Put(screen, w.left, w.top, 0xC9, 0x1F);
    Put(screen, w.right, w.top, 0xBB, 0x1F);
    Put(screen, w.left, w.bottom, 0xC8, 0x1F);
    Put(screen, w.right, w.bottom, 0xBC, 0x1F);
    const int rows = w.bottom - w.top - 1;
    const int thumb = w.top + 2 + first * (rows - 3) / (kDocumentLines - rows);
    for (int y = w.top + 1; y < w.bottom; ++y) {
        const std::string text = Line(lineOffset + first + y - w.top - 1);
        Put(screen, w.left, y, 0xBA, 0x1F);
        for (int x = w.left + 1; x < w.right; ++x) {
            const size_t at = static_cast<size_t>(x - w.left - 1);
            Put(screen, x, y, static_cast<uint8_t>(at < text.size() ? text[at] : ' '), 0x1E);
        }
        const uint8_t bar = y == w.top + 1      ? 0x1E
                            : y == w.bottom - 1 ? 0x1F
                            : y == thumb        ? 0xFE
                                                : 0xB1;
        Put(screen, w.right, y, bar, 0x31);
    }
    const std::string where = " " + std::to_string(first + 1) + ":1 ";
    for (size_t i = 0; i < where.size(); ++i) {
        Put(screen, w.left + 8 + static_cast<int>(i), w.bottom, static_cast<uint8_t>(where[i]),
            0x1F);
    }
}

// The desktop with a menu bar and a status line, the windows drawn on it.
ScreenBuffer Desktop(ScreenSize size) {
    ScreenBuffer screen(size);
    screen.Fill(Cell{0xB1, 0x71});
    for (int x = 0; x < size.width; ++x) {
        Put(screen, x, 0, static_cast<uint8_t>(" File Edit Search Window"[x % 24]), 0x70);
        Put(screen, x, size.height - 1, static_cast<uint8_t>(" F1 Help F2 Save F3 Open "[x % 25]),
            0x70);
    }
    return screen;
}

struct Sent {
    size_t bytes;
    std::vector<LineShift> shifts;
};

// Shows `before`, then `after`, on an encoder and an emulated terminal; checks the terminal
// shows each frame exactly, and answers what the second frame took.
Sent ShowBoth(const ScreenBuffer& before, const ScreenBuffer& after, const CursorState& cursor,
              TerminalDialect dialect, bool lineShifts) {
    FrameEncoder encoder(ColorMode::Ansi16, dialect);
    encoder.SetLineShifts(lineShifts);
    EmulatedScreen screen(before.Size(), ColorMode::Ansi16, dialect);
    std::string out;
    encoder.Encode(before, cursor, out);
    EXPECT_TRUE(screen.Apply(out)) << screen.Error();
    out.clear();
    const size_t bytes = encoder.Encode(after, cursor, out);
    EXPECT_TRUE(screen.Apply(out)) << screen.Error();
    EXPECT_EQ(screen.Differences(after, cursor), "");
    return Sent{bytes, encoder.LastShifts()};
}

TEST(LineShifts, ScrollingIsSentAsAShiftWhereThatIsCheaper) {
    struct Case {
        const char* name;
        Window window;
        std::optional<Window> beside;  // a window that stays where it is
        int from, to;                  // the first line shown before and after
        int lines;                     // the shift expected, 0 for plain differences
    };
    const Window full{0, 1, 79, 23};
    // The thumb stands one row lower for line 22 than for line 21 (and the same for 40 and 41).
    const Case cases[] = {
        {"one line up, full width", full, std::nullopt, 40, 41, 1},
        {"one line down, full width", full, std::nullopt, 41, 40, -1},
        {"three lines up", full, std::nullopt, 40, 43, 3},
        // The thumb moves down a row as the text moves up: both are patched after the shift.
        {"thumb moves", full, std::nullopt, 21, 22, 1},
        // A page leaves one row in view: the rows scrolled in must be painted whole (frame,
        // blank tails) where plain differences skip what happens to match.
        {"a page", full, std::nullopt, 40, 60, 0},
        // The desktop beside the window is the same on every row: the shift disturbs nothing.
        {"narrow window", Window{10, 3, 50, 18}, std::nullopt, 40, 41, 1},
        // A small window beside is disturbed and repainted, and the shift still pays.
        {"small window beside", Window{0, 1, 49, 23}, Window{52, 2, 79, 6}, 40, 41, 1},
        // A wide window of text beside would be repainted row by row: plain is cheaper.
        {"wide window beside", Window{0, 1, 29, 23}, Window{30, 1, 79, 23}, 40, 41, 0},
        // Two rows of a small window: the shift's commands and the full-width row it
        // exposes cost more than the row it saves.
        {"tiny window", Window{30, 5, 45, 8}, std::nullopt, 40, 41, 0},
    };
    for (TerminalDialect dialect : {TerminalDialect::Xterm, TerminalDialect::LinuxConsole}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (dialect == TerminalDialect::Xterm ? " (xterm)" : " (console)"));
            ScreenBuffer before = Desktop(ScreenSize{80, 25});
            ScreenBuffer after = before;
            if (c.beside) {
                DrawWindow(before, *c.beside, 7, 1000);
                DrawWindow(after, *c.beside, 7, 1000);
            }
            DrawWindow(before, c.window, c.from);
            DrawWindow(after, c.window, c.to);
            const CursorState cursor{c.window.left + 5, c.window.top + 3, true, false};
            const Sent plain = ShowBoth(before, after, cursor, dialect, false);
            const Sent sent = ShowBoth(before, after, cursor, dialect, true);
            EXPECT_TRUE(plain.shifts.empty());
            if (c.lines == 0) {
                EXPECT_TRUE(sent.shifts.empty());
                EXPECT_EQ(sent.bytes, plain.bytes);
                continue;
            }
            ASSERT_EQ(sent.shifts.size(), 1u);
            EXPECT_EQ(sent.shifts[0].lines, c.lines);
            EXPECT_GE(sent.shifts[0].top, c.window.top + 1);
            EXPECT_LE(sent.shifts[0].bottom, c.window.bottom - 1);
            EXPECT_LT(sent.bytes, plain.bytes);
        }
    }
}

TEST(LineShifts, OneLineInAFullWidthWindowMovesTheWholeTextArea) {
    ScreenBuffer before = Desktop(ScreenSize{80, 25});
    ScreenBuffer after = before;
    DrawWindow(before, Window{0, 1, 79, 23}, 40);
    DrawWindow(after, Window{0, 1, 79, 23}, 41);
    const CursorState cursor{5, 22, true, false};
    const Sent plain = ShowBoth(before, after, cursor, TerminalDialect::Xterm, false);
    const Sent sent = ShowBoth(before, after, cursor, TerminalDialect::Xterm, true);
    ASSERT_EQ(sent.shifts.size(), 1u);
    EXPECT_EQ(sent.shifts[0], (LineShift{2, 22, 1}));
    // The scroll commands, the row scrolled in, the patched scroll bar and the indicator,
    // against 21 rows of text: a fraction of the repaint.
    EXPECT_LT(sent.bytes * 4, plain.bytes);
}

// The scroll region stays set after a shift: the next shift of the same rows, with the cursor on
// the region's margin, is one line feed (down the text) or one reverse index (up).
TEST(LineShifts, TheNextShiftOfTheSameRowsIsOneLineFeedAtTheMargin) {
    struct Case {
        int first;       // the first line shown in each frame
        CursorState cursor;
        const char* start;  // how the frame starts
    };
    const Window full{0, 1, 79, 23};
    const Case cases[] = {
        {40, {5, 22, true, false}, nullptr},
        {41, {5, 22, true, false}, "\x1b[3;23r\x1b[S"},  // the region is set and stays
        {42, {5, 22, true, false}, "\n"},
        {43, {5, 22, true, false}, "\n"},
        {42, {5, 2, true, false}, nullptr},  // the cursor goes to the top row: no shift
        {41, {5, 2, true, false}, "\x1bM"},
        {44, {5, 2, true, false}, "\x1b[3S"},  // three lines: SU, the cursor stays
    };
    FrameEncoder encoder;
    encoder.SetBackColorErase(true);
    EmulatedScreen screen(ScreenSize{80, 25});
    screen.SetBackColorErase(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ScreenBuffer frame = Desktop(ScreenSize{80, 25});
        DrawWindow(frame, full, c.first);
        std::string out;
        encoder.Encode(frame, c.cursor, out);
        ASSERT_TRUE(screen.Apply(out)) << screen.Error();
        EXPECT_EQ(screen.Differences(frame, c.cursor), "");
        if (c.start == nullptr) continue;
        EXPECT_EQ(out.substr(0, std::string(c.start).size()), c.start);
        EXPECT_EQ(out.find("\x1b[r"), std::string::npos);
        EXPECT_FALSE(encoder.LastShifts().empty());
    }
    // A frame that scrolls nothing resets the region before the cursor returns to its place:
    // afterwards a line feed out of the region's bottom row moves down again.
    ScreenBuffer frame = Desktop(ScreenSize{80, 25});
    DrawWindow(frame, full, 44);
    struct Step {
        int x;  // a cell of the bottom edge changed, or -1
        CursorState cursor;
    };
    const Step steps[] = {{40, {5, 2, true, false}}, {-1, {30, 22, true, false}},
                          {30, {30, 22, true, false}}};
    std::vector<std::string> sent;
    for (const Step& step : steps) {
        if (step.x >= 0) frame.At(step.x, 23).ch = '=';
        std::string bytes;
        encoder.Encode(frame, step.cursor, bytes);
        ASSERT_TRUE(screen.Apply(bytes)) << screen.Error();
        EXPECT_EQ(screen.Differences(frame, step.cursor), "");
        sent.push_back(bytes);
    }
    EXPECT_NE(sent[0].find("\x1b[r\x1b" "8"), std::string::npos);
    EXPECT_NE(sent[2].find('\n'), std::string::npos);
    EXPECT_EQ(sent[2].find("\x1b[24;"), std::string::npos);
    // A full repaint resets the region first.
    encoder.Invalidate();
    std::string out;
    encoder.Encode(Desktop(ScreenSize{80, 25}), CursorState{}, out);
    EXPECT_EQ(out.substr(0, 11), "\x1b[r\x1b[0m\x1b[2J");
}

TEST(LineShifts, CommandsForEachDialect) {
    struct Case {
        LineShift shift;
        TerminalDialect dialect;
        const char* bytes;
    };
    const Case cases[] = {
        {{2, 22, 1}, TerminalDialect::Xterm, "\x1b[3;23r\x1b[S\x1b[r"},
        {{0, 9, -3}, TerminalDialect::Xterm, "\x1b[1;10r\x1b[3T\x1b[r"},
        {{2, 22, 2}, TerminalDialect::LinuxConsole, "\x1b[3;23r\x1b[23H\033D\033D\x1b[r"},
        {{2, 22, -1}, TerminalDialect::LinuxConsole, "\x1b[3;23r\x1b[3H\x1bM\x1b[r"},
        {{0, 9, -1}, TerminalDialect::LinuxConsole, "\x1b[1;10r\x1bM\x1b[r"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendLineShift(out, c.shift, c.dialect);
        EXPECT_EQ(out, c.bytes);
    }
}

// Random frames: bands of cells scroll (full width or not, up or down), cells change, the
// colours and the cursor vary. After each frame the emulated terminal must show it exactly.
TEST(LineShifts, RandomScrollsAndEditsReproduceTheFrame) {
    const uint8_t glyphs[] = {'a', 'b', 'c', 'd', 'e', ' ', 0xB3, 0xC4, 0x01, 0x00, 0xFF, 0xB1};
    const uint8_t attrs[] = {0x07, 0x1F, 0x70, 0x1E, 0x9E};
    for (TerminalDialect dialect : {TerminalDialect::Xterm, TerminalDialect::LinuxConsole}) {
        for (ColorMode colors : {ColorMode::Ansi16, ColorMode::TrueColor, ColorMode::Monochrome}) {
          for (bool erase : {false, true}) {
            std::mt19937 random(11);
            auto below = [&](int n) {
                return static_cast<int>(random() % static_cast<unsigned>(n));
            };
            auto randomCell = [&] { return Cell{glyphs[below(12)], attrs[below(5)]}; };
            const ScreenSize size{30, 12};
            FrameEncoder encoder(colors, dialect);
            encoder.SetBackColorErase(erase);
            EmulatedScreen screen(size, colors, dialect);
            screen.SetBackColorErase(erase);
            ScreenBuffer back(size);
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) back.At(x, y) = randomCell();
            }
            int shifted = 0;
            for (int frame = 0; frame < 600; ++frame) {
                if (below(3) != 0) {
                    // Scroll a band: rows y0..y1 of columns x0..x1, by `count` rows.
                    const int y0 = below(size.height - 1);
                    const int y1 = y0 + 1 + below(size.height - y0 - 1);
                    const bool wide = below(2) == 0;
                    const int x0 = wide ? 0 : below(size.width / 2);
                    const int x1 = wide ? size.width - 1 : x0 + below(size.width - x0);
                    const int count = 1 + below(y1 - y0);
                    const bool up = below(2) == 0;
                    for (int k = 0; k <= y1 - y0; ++k) {
                        const int y = up ? y0 + k : y1 - k;
                        const int from = up ? y + count : y - count;
                        for (int x = x0; x <= x1; ++x) {
                            const bool inside = from >= y0 && from <= y1;
                            back.At(x, y) = inside ? back.At(x, from) : randomCell();
                        }
                    }
                }
                for (int k = below(6); k > 0; --k) {
                    back.At(below(size.width), below(size.height)) = randomCell();
                }
                if (below(40) == 0) encoder.Invalidate();
                const CursorState cursor{below(size.width + 2), below(size.height), below(2) == 0,
                                         below(2) == 0};
                std::string out;
                encoder.Encode(back, cursor, out);
                ASSERT_TRUE(screen.Apply(out)) << screen.Error() << " in frame " << frame;
                ASSERT_EQ(screen.Differences(back, cursor), "") << "frame " << frame;
                if (!encoder.LastShifts().empty()) ++shifted;
            }
            // The shift path is taken often enough to be tested.
            EXPECT_GT(shifted, 60) << int(dialect) << " " << int(colors);
          }
        }
    }
}

}  // namespace
}  // namespace term

// Line shifts: moving bands of rows that the terminal already shows with its own scrolling, so a
// frame whose text scrolled writes only the rows that scrolled in and the few cells that differ.
//
// A shift scrolls a band of whole screen rows (the terminal's scroll region spans the full
// width): the cells beside a window move with it, and the planner counts what repainting them
// costs. The rows a shift scrolls in are blank in a colour the program cannot know (the
// terminal's default background, or the one in force on back-colour-erase terminals), so they
// are marked exposed and repainted in full.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform/screen_buffer.h"

namespace term {

// The escape sequences a terminal understands, where the families differ.
enum class TerminalDialect : uint8_t {
    Xterm,         // the xterm family and tmux: SU/SD scrolling, DECSCUSR cursor shapes
    LinuxConsole,  // the Linux console: IND/RI scrolling, CSI ? N c cursor shapes
};

// Rows top..bottom (0-based, inclusive) scrolled by `lines`: positive moves the text up (the
// rows below come into view at the bottom), negative moves it down.
struct LineShift {
    int top = 0;
    int bottom = 0;
    int lines = 0;

    friend bool operator==(const LineShift&, const LineShift&) = default;
};

// Appends the bytes of a shift: set the scroll region (the cursor goes home), scroll it, and
// reset the region (the cursor goes home again). The colours in force are left as they are.
void AppendLineShift(std::string& out, const LineShift& shift, TerminalDialect dialect);

// Applies a shift to a screen: the rows it scrolls in are marked in `exposed` (one flag a row).
void ApplyLineShift(const LineShift& shift, ScreenBuffer& screen, std::vector<uint8_t>& exposed);

// Finds the line shifts worth making for a frame. Candidates come from matching each changed
// row of the new frame against the rows on the screen, on the span of columns where the row
// changed; each candidate's best band is chosen by estimated bytes (glyphs and cursor moves,
// including the repainting of the scrolled-in rows and of any cell the shift leaves wrong). The
// encoder then compares the exact bytes with those of plain cell differences.
class LineShiftPlanner {
  public:
    // At most this many shifts in one frame.
    static constexpr int kMaxShifts = 3;

    LineShiftPlanner();

    // Plans shifts that bring `shown` closer to `back` (same size). When it finds any, the answer
    // is true, `shifts` lists them in order, `moved` is `shown` after them and `exposed` marks
    // its scrolled-in rows.
    bool Plan(const ScreenBuffer& back, const ScreenBuffer& shown, TerminalDialect dialect,
              std::vector<LineShift>& shifts, ScreenBuffer& moved, std::vector<uint8_t>& exposed);

  private:
    struct Choice {
        LineShift shift;
        int gain = 0;
    };

    int MeasureRows(const ScreenBuffer& back, const ScreenBuffer& now,
                    const std::vector<uint8_t>* exposed);
    void MeasureFullRows(const ScreenBuffer& back);
    void HashRows(const ScreenBuffer& now, const std::vector<uint8_t>* exposed);
    void VoteForDistances(const ScreenBuffer& back, const std::vector<uint8_t>* exposed);
    Choice BestBand(const ScreenBuffer& back, const ScreenBuffer& now,
                    const std::vector<uint8_t>* exposed, int distance, TerminalDialect dialect);

    // Per row of the current screen: estimated bytes of plain differences, of a full repaint
    // (measured once per frame, when a candidate is weighed), and the first and last changed
    // column (-1 when the row is unchanged).
    std::vector<int> plain_;
    std::vector<int> full_;
    std::vector<int> firstChange_;
    std::vector<int> lastChange_;
    // Prefix hashes of the screen's rows (width + 1 per row), and powers of the hash base.
    std::vector<uint64_t> prefix_;
    std::vector<uint64_t> power_;
    std::vector<int> votes_;  // by distance + height
    std::vector<int> gains_;  // scratch for BestBand
    std::string scratch_;
    std::array<uint8_t, 256> glyphBytes_{};  // UTF-8 length of each byte's glyph
};

}  // namespace term

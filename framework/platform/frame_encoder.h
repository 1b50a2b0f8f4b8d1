// Turns frames of cells into the bytes that show them on a terminal. Keeps a copy of what the
// terminal shows (the front buffer) and, for each new frame (the back buffer), writes only the
// cells that differ, with the cheapest cursor moves and colour changes, then places and shapes
// the cursor. Where bands of rows moved up or down (a window's text scrolled), it may first
// scroll them on the terminal and write only what is left, whichever of the two ways takes
// fewer bytes. The bytes of a frame go out in one write.
//
// Invariants: front_ is what the terminal shows whenever valid_ is set; the tracked cursor
// position, colour state, cursor visibility and shape are either known exactly or marked unknown
// (after writing the last column of a row the position is unknown: the terminal may be in its
// pending-wrap state).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform/line_shifts.h"
#include "framework/platform/screen_buffer.h"
#include "framework/platform/terminal.h"

namespace term {

struct Rgb {
    uint8_t r, g, b;
};

// The classic VGA text-mode colour of a PC colour number (0-15), as 24-bit colour sends it.
const Rgb& VgaColour(int colour);

// How an attribute looks on a monochrome terminal, as the attribute that stands for it: 07
// plain, 0F bold (intensity foreground), 70 reverse video (background brighter than the
// foreground), 78 both.
uint8_t MonochromeLook(uint8_t attr);

class FrameEncoder {
  public:
    // Frames of fewer bytes than this go out bare: a terminal applies such a short write at once,
    // so synchronized-output brackets would only add their 16 bytes.
    static constexpr size_t kSyncMinBytes = 64;

    explicit FrameEncoder(ColorMode colors = ColorMode::Ansi16,
                          TerminalDialect dialect = TerminalDialect::Xterm);

    ColorMode Colors() const { return colors_; }
    // Changes the colour mode; the next frame repaints everything.
    void SetColors(ColorMode colors);
    // Line shifts are on by default; off, every frame is sent as plain cell differences.
    void SetLineShifts(bool enabled) { lineShifts_ = enabled; }

    // Forgets what the terminal shows: the next frame clears the screen and repaints every cell,
    // and sets the colours, the cursor's place, shape and visibility afresh.
    void Invalidate();

    // Appends to `out` the bytes that bring the terminal from the front buffer to `back` and
    // `cursor`, and answers how many there are: 0 when the terminal already shows them.
    size_t Encode(const ScreenBuffer& back, const CursorState& cursor, std::string& out);

    const ScreenBuffer& Front() const { return front_; }
    size_t LastFrameBytes() const { return lastFrameBytes_; }
    uint64_t TotalBytes() const { return totalBytes_; }
    // The line shifts the last frame made (none when it sent plain cell differences).
    const std::vector<LineShift>& LastShifts() const { return shifts_; }

  private:
    // What the terminal is known to be doing.
    struct Tracked {
        bool posKnown = false;
        int posX = 0;
        int posY = 0;
        bool sgrKnown = false;
        uint16_t sgr = 0;  // SgrKey of the attribute in force
        bool visibilityKnown = false;
        bool cursorVisible = false;
        bool shapeKnown = false;
        bool cursorBlock = false;
    };

    enum class Repaint : uint8_t { ChangedCells, EveryCell };

    // Writes the cells of `back` that differ from `shown` (every cell of a row marked in
    // `exposed`, or of every row for Repaint::EveryCell), and makes `shown` equal to `back`.
    void WriteCells(const ScreenBuffer& back, ScreenBuffer& shown,
                    const std::vector<uint8_t>* exposed, Repaint repaint);
    void MoveTo(int x, int y, const Cell* row);
    void SetAttribute(uint8_t attr);
    uint16_t SgrKey(uint8_t attr) const;
    void PutCell(const Cell& cell);
    void PlaceCursor(const CursorState& cursor, const ScreenBuffer& back);

    ColorMode colors_;
    TerminalDialect dialect_;
    bool lineShifts_ = true;
    ScreenBuffer front_;
    bool valid_ = false;
    Tracked tracked_;
    std::string body_;  // the frame being built (kept to reuse its capacity)
    // The frame by the other way, and the screen and exposed rows after the planned shifts.
    std::string shiftedBody_;
    ScreenBuffer moved_;
    std::vector<uint8_t> exposed_;
    std::vector<LineShift> shifts_;
    LineShiftPlanner planner_;
    size_t lastFrameBytes_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace term

// Turns frames of cells into the bytes that show them on a terminal. Keeps a copy of what the
// terminal shows (the front buffer) and, for each new frame (the back buffer), writes only the
// cells that differ, with the cheapest cursor moves and colour changes, then places and shapes
// the cursor. Where bands of rows moved up or down (a window's text scrolled), it may first
// scroll them on the terminal and write only what is left, whichever of the two ways takes
// fewer bytes. The bytes of a frame go out in one write.
//
// Ways to write fewer bytes: the runs of changed cells are written in the order that needs the
// fewest cursor moves and colour changes; the terminal's scroll region stays set after a shift
// until a frame scrolls nothing, so the next shift of the same rows is one line feed or reverse
// index where the cursor stands on its margin; on terminals that erase with the background colour in force, runs of blanks
// are erased (EL, ECH) instead of written; the cursor's final place (and the colours in force
// there) is saved (DECSC) when the frame passes it and restored (DECRC) where that is cheaper
// than a move.
//
// Invariants: front_ is what the terminal shows whenever valid_ is set; the tracked cursor
// position, colour state, scroll region, cursor visibility and shape are either known exactly or
// marked unknown (after writing the last column of a row the position is unknown: the terminal
// may be in its pending-wrap state).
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
    // The frame goes inside synchronized-output brackets: only for a terminal that said it knows
    // them (its answer to the mode query); off by default.
    void SetSynchronizedOutput(bool enabled) { synchronized_ = enabled; }
    bool SynchronizedOutput() const { return synchronized_; }
    // The terminal fills erased cells with the background colour in force ("back colour erase"),
    // so blanks may be erased instead of written; off by default.
    void SetBackColorErase(bool enabled) { backColorErase_ = enabled; }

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
        // The scroll region: rows regionTop..regionBottom, or none (the whole screen) when
        // regionTop is negative; unknown after Invalidate.
        bool regionKnown = false;
        int regionTop = -1;
        int regionBottom = -1;
    };

    // Where the frame passed the cursor's final place: the state saved there by a DECSC put in
    // at `offset` of the body once a DECRC is worth it.
    struct SavePoint {
        bool valid = false;
        bool written = false;
        size_t offset = 0;
        Tracked state;
    };

    // Cells x0..x1 of row y, written left to right: the changed cells of a row that lie close
    // together, or a whole row whose cells are unknown (`whole`).
    struct Run {
        int y;
        int x0;
        int x1;
        bool whole;
    };

    enum class Repaint : uint8_t { ChangedCells, EveryCell };

    // Writes the cells of `back` that differ from `shown` (every cell of a row marked in
    // `exposed`, or of every row for Repaint::EveryCell), and makes `shown` equal to `back`.
    void WriteCells(const ScreenBuffer& back, ScreenBuffer& shown,
                    const std::vector<uint8_t>* exposed, Repaint repaint);
    void WriteRun(const ScreenBuffer& back, ScreenBuffer& shown, const Run& run);
    // Erases the blanks from x on (the colours of back's cell x in force) where that is cheaper
    // than writing them; answers the end of the erased cells (x when nothing was erased) and sets
    // `written` to the end of the blanks weighed, which are then written without weighing again.
    int EraseBlanks(const Cell* row, Cell* shown, int x, int x1, int knownFrom, int width,
                    int& written);
    void ShiftLines(const LineShift& shift);
    // Moves to (x, y) the cheapest way, a return to the save point included, and answers the
    // bytes; `nextAttr` is the attribute of the cell written there (-1: none), whose colour change
    // counts. Nothing is written unless `emit` is set.
    size_t MoveTo(int x, int y, const Cell* row, int nextAttr, bool emit = true);
    void AppendMove(const Tracked& from, int x, int y, const Cell* row, std::string& out) const;
    void AppendRowMove(const Tracked& from, int x, const Cell* row, std::string& out) const;
    void AppendSgr(const Tracked& from, uint8_t attr, std::string& out) const;
    void SetAttribute(uint8_t attr);
    uint16_t SgrKey(uint8_t attr) const;
    void PutCell(const Cell& cell);  // its colours in force
    void NoteSavePoint();
    void Restore();
    // Places and shapes the cursor; with `resetRegion`, a frame that scrolled nothing first
    // resets a scroll region left set, when the cursor returns to its save point anyway.
    void PlaceCursor(const CursorState& cursor, const ScreenBuffer& back, bool resetRegion = false);

    ColorMode colors_;
    TerminalDialect dialect_;
    bool lineShifts_ = true;
    bool synchronized_ = false;
    bool backColorErase_ = false;
    bool regionEverSet_ = false;  // a scroll region was set: a full repaint resets it first
    ScreenBuffer front_;
    bool valid_ = false;
    Tracked tracked_;
    SavePoint save_;
    bool targetVisible_ = false;  // the cursor's final place, where a save point may be made
    int targetX_ = 0;
    int targetY_ = 0;
    std::vector<Run> runs_;
    std::vector<uint8_t> runDone_;
    std::string moveScratch_;  // candidate moves and colour changes, measured before writing
    std::string restoreScratch_;
    std::string sgrScratch_;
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

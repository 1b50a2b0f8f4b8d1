// Turns frames of cells into the bytes that show them on a terminal. Keeps a copy of what the
// terminal shows (the front buffer) and, for each new frame (the back buffer), writes only the
// cells that differ, with the cheapest cursor moves and colour changes, then places and shapes
// the cursor. The bytes of a frame go out in one write.
//
// Invariants: front_ is what the terminal shows whenever valid_ is set; the tracked cursor
// position, colour state, cursor visibility and shape are either known exactly or marked unknown
// (after writing the last column of a row the position is unknown: the terminal may be in its
// pending-wrap state).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/platform/screen_buffer.h"
#include "framework/platform/terminal.h"

namespace term {

enum class CursorShapeStyle : uint8_t {
    Decscusr,      // CSI Ps SP q (xterm family, tmux)
    LinuxConsole,  // CSI ? N c
};

class FrameEncoder {
  public:
    // Frames of fewer bytes than this go out bare: a terminal applies such a short write at once,
    // so synchronized-output brackets would only add their 16 bytes.
    static constexpr size_t kSyncMinBytes = 64;

    explicit FrameEncoder(ColorMode colors = ColorMode::Ansi16,
                          CursorShapeStyle shapeStyle = CursorShapeStyle::Decscusr);

    ColorMode Colors() const { return colors_; }
    // Changes the colour mode; the next frame repaints everything.
    void SetColors(ColorMode colors);

    // Forgets what the terminal shows: the next frame clears the screen and repaints every cell,
    // and sets the colours, the cursor's place, shape and visibility afresh.
    void Invalidate();

    // Appends to `out` the bytes that bring the terminal from the front buffer to `back` and
    // `cursor`, and answers how many there are: 0 when the terminal already shows them.
    size_t Encode(const ScreenBuffer& back, const CursorState& cursor, std::string& out);

    const ScreenBuffer& Front() const { return front_; }
    size_t LastFrameBytes() const { return lastFrameBytes_; }
    uint64_t TotalBytes() const { return totalBytes_; }

  private:
    void MoveTo(int x, int y, const Cell* row);
    void SetAttribute(uint8_t attr);
    uint16_t SgrKey(uint8_t attr) const;
    void PutCell(const Cell& cell);
    void PlaceCursor(const CursorState& cursor, const ScreenBuffer& back);

    ColorMode colors_;
    CursorShapeStyle shapeStyle_;
    ScreenBuffer front_;
    bool valid_ = false;
    std::string body_;  // the frame being built (kept to reuse its capacity)
    // What the terminal is known to be doing.
    bool posKnown_ = false;
    int posX_ = 0;
    int posY_ = 0;
    bool sgrKnown_ = false;
    uint16_t sgr_ = 0;  // SgrKey of the attribute in force
    bool visibilityKnown_ = false;
    bool cursorVisible_ = false;
    bool shapeKnown_ = false;
    bool cursorBlock_ = false;
    size_t lastFrameBytes_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace term

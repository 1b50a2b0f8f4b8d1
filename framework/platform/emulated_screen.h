// A terminal screen in memory that applies the bytes the frame encoder writes, as an xterm-like
// terminal with autowrap off would: cursor moves, saving and restoring the cursor (DECSC, DECRC),
// colours, clearing and erasing (ED, EL, ECH), the scroll region and scrolling, the glyphs as
// UTF-8, cursor shape and visibility, synchronized-output brackets. It
// is strict: a byte the encoder should never send, or one whose effect differs between
// terminals (a glyph or a relative move right after the last column, a line feed on the last
// row), stops it with a reason, so tests see what a real terminal would show or why it might not.
//
// Cells that were cleared or scrolled in are blank in the terminal's default colours, which no
// attribute stands for: they stay "unpainted" until a glyph is written there. A terminal with
// "back colour erase" fills the cells it erases or scrolls in with the colours in force instead
// (when colours are set): those are blanks in that attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/line_shifts.h"
#include "framework/platform/screen_buffer.h"
#include "framework/platform/terminal.h"

namespace term {

class EmulatedScreen {
  public:
    explicit EmulatedScreen(ScreenSize size = ScreenSize{}, ColorMode colors = ColorMode::Ansi16,
                            TerminalDialect dialect = TerminalDialect::Xterm);

    // A new window size: every cell unpainted, the scroll region the whole screen.
    void Resize(ScreenSize size);
    // Erased and scrolled-in cells take the colours in force (off: the default colours).
    void SetBackColorErase(bool enabled) { backColorErase_ = enabled; }

    // Applies bytes; false at the first one that is not understood or not safe, with the reason
    // in Error(). Nothing after it is applied.
    [[nodiscard]] bool Apply(std::string_view bytes);
    const std::string& Error() const { return error_; }

    // The cells shown: the code page 437 byte of each glyph and its attribute (in monochrome
    // the attribute that stands for the look: 07, 0F, 70 or 78).
    const ScreenBuffer& Cells() const { return cells_; }
    bool Painted(int x, int y) const {
        return painted_[static_cast<size_t>(y) * cells_.Width() + x] != 0;
    }
    CursorState Cursor() const;
    // Where the screen differs from `frame` and `cursor` (a hidden cursor, or one off the screen,
    // must be hidden), described for a failure message; empty when it shows them exactly. Glyphs
    // are compared as they look (byte 0 and the space are both a blank), attributes in
    // monochrome by their look.
    std::string Differences(const ScreenBuffer& frame, const CursorState& cursor) const;
    // Whether the bytes applied since the last call cleared the whole screen.
    bool TakeCleared();

  private:
    bool Fail(std::string reason);
    bool Control(std::string_view bytes, size_t& i);
    bool Csi(std::string_view bytes, size_t& i);
    bool Sgr(const std::vector<int>& params);
    bool Glyph(std::string_view bytes, size_t& i);
    bool Erase(int count);
    void ScrollUp(int lines);
    void ScrollDown(int lines);
    void Blank(int y);
    void BlankCells(int y, int x0, int x1);

    ColorMode colors_;
    TerminalDialect dialect_;
    ScreenBuffer cells_;
    std::vector<uint8_t> painted_;
    std::string error_;
    int x_ = 0;
    int y_ = 0;
    bool pendingWrap_ = false;  // the last column was written: the next glyph's place is unsure
    int top_ = 0;               // the scroll region
    int bottom_ = 0;
    bool regionSet_ = false;  // scrolling by line feeds is meant only inside a region set
    // Colours in force; -1 is the terminal's default.
    int foreground_ = -1;
    int background_ = -1;
    bool bold_ = false;
    bool reverse_ = false;
    bool cursorVisible_ = true;
    bool cursorBlock_ = false;
    bool synchronized_ = false;
    bool cleared_ = false;
    bool backColorErase_ = false;
    // What DECSC saved: the place and the colours.
    struct Saved {
        bool valid = false;
        int x = 0, y = 0;
        int foreground = -1, background = -1;
        bool bold = false, reverse = false;
    } saved_;
};

}  // namespace term

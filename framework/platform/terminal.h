// The one interface between the program and a terminal: a screen of cells, a source of raw input
// and a clock. Two implementations: PosixTerminal (the real terminal) and MemoryTerminal (tests).
// termios, signals and escape sequences never appear above this interface.
#pragma once

#include <cstdint>
#include <ctime>
#include <limits>
#include <string_view>

#include "framework/platform/input_event.h"
#include "framework/platform/screen_buffer.h"

namespace term {

enum class ColorMode : uint8_t {
    TrueColor,   // 24-bit, the classic VGA RGB values
    Ansi16,      // the 16 ANSI colours
    Monochrome,  // reverse video and bold only
};

// How a wait for a child process ended (Terminal::WaitForChild).
enum class ChildWait : uint8_t {
    Ended,          // the child has ended and is reaped
    QuitRequested,  // the program was told to stop (the Quit input waits); the child still runs
};

// A deadline that never comes: wait until input arrives.
inline constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

class Terminal {
  public:
    virtual ~Terminal() = default;

    // The terminal's current size, never 0 or absurd (80x25 until a valid size is known).
    virtual ScreenSize Size() const = 0;
    virtual ColorMode Colors() const = 0;

    // Shows a frame: only the cells that differ from what the terminal shows are written, in one
    // write. The screen's size must equal Size() as of the last Resize event.
    virtual void Present(const ScreenBuffer& screen, const CursorState& cursor) = 0;
    // Forgets what the terminal shows, so that the next Present repaints every cell.
    virtual void Invalidate() = 0;

    // Waits for the next raw input (keys, mouse press/release/move/wheel, resize, redraw, quit)
    // until the monotonic clock reaches deadlineMs. Answers false when the deadline passed with
    // no input. Never returns MouseAuto and never sets doubleClick: EventSource adds those.
    virtual bool ReadInput(InputEvent& event, int64_t deadlineMs) = 0;

    // Monotonic milliseconds, for timers.
    virtual int64_t NowMs() const = 0;
    // The local date and time of day, for the clock and the calendar.
    virtual std::tm LocalTime() const = 0;

    // Puts text (UTF-8, LF line ends) on the system clipboard through the terminal (OSC 52). It
    // goes out with the next Present; nothing is ever read back. A terminal without a clipboard
    // ignores it.
    virtual void SetClipboard(std::string_view text) { (void)text; }

    // Leaves full-screen mode so a child process can use the terminal, and comes back. After
    // Resume the next Present repaints everything.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // While suspended for a child process: waits until the child `pid` ends or the program is
    // told to stop (a hang-up or termination signal), whichever comes first.
    virtual ChildWait WaitForChild(int pid) = 0;
};

}  // namespace term

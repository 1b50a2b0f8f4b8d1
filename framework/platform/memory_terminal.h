// An in-memory terminal for tests: tests push input and move the clock. Present sends the frame
// through the same encoder as the real terminal and applies its bytes to an emulated screen,
// which tests read back as text and attributes: every screen test checks the real output. A
// frame whose bytes do not reproduce it exactly stops the test program with the reason.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/emulated_screen.h"
#include "framework/platform/frame_encoder.h"
#include "framework/platform/terminal.h"

namespace term {

class MemoryTerminal : public Terminal {
  public:
    explicit MemoryTerminal(ScreenSize size = ScreenSize{80, 25},
                            ColorMode colors = ColorMode::Ansi16);

    // Like xterm, the terminal erases with the background colour in force (on by default); it
    // may also be one that said it knows synchronized output (off by default).
    void SetBackColorErase(bool enabled);
    void SetSynchronizedOutput(bool enabled) { encoder_.SetSynchronizedOutput(enabled); }

    // Terminal
    ScreenSize Size() const override { return size_; }
    ColorMode Colors() const override { return colors_; }
    void Present(const ScreenBuffer& screen, const CursorState& cursor) override;
    void Invalidate() override { encoder_.Invalidate(); }
    // Pops queued input. With nothing queued and a deadline not yet reached, the program would
    // wait for its user: OnWait is asked. When it queues input, that input comes; when it
    // answers true without queuing anything, time passes instantly to a finite deadline and the
    // answer is false. Without OnWait, or when it answers false, the user has gone: the answer
    // is a Quit, as from a terminal that hung up, until more input is pushed.
    bool ReadInput(InputEvent& event, int64_t deadlineMs) override;
    int64_t NowMs() const override { return nowMs_; }
    std::tm LocalTime() const override;
    void Suspend() override { suspended_ = true; }
    void Resume() override;
    // Kept as the bytes a real terminal would be sent, and sent with the next Present.
    void SetClipboard(std::string_view text) override;
    // A Quit already queued is a request to stop that came while the child runs: answered at
    // once, the child left running. Otherwise waits for the child to end.
    ChildWait WaitForChild(int pid) override;

    // Test side: the user. Called when the program waits for input and none is queued: it may
    // look at the screen, push input, move the clock, and answers whether the user is still
    // there (see ReadInput).
    std::function<bool()> OnWait;
    // How many Quit answers were given because the input ran out.
    int EndOfInputCount() const { return endOfInput_; }

    // Test side: input.
    void PushEvent(const InputEvent& event) { input_.push_back(event); }
    void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
    void PushMouse(InputKind kind, int x, int y, uint8_t buttons = mbLeftButton,
                   uint8_t shiftState = 0);
    // A turn of the wheel (kWheelUp ...) at a cell, and a bracketed paste of text.
    void PushWheel(int x, int y, uint16_t direction, uint8_t shiftState = 0);
    void PushPaste(std::string text);
    // Changes the size and queues the Resize event, as SIGWINCH would.
    void Resize(ScreenSize size);
    bool HasInput() const { return !input_.empty(); }

    // Test side: clock. LocalTime is wallEpoch + NowMs()/1000 seconds, in UTC so tests do not
    // depend on the machine's zone.
    void SetNowMs(int64_t nowMs) { nowMs_ = nowMs; }
    void AdvanceMs(int64_t ms) { nowMs_ += ms; }
    void SetWallEpoch(std::time_t epoch) { wallEpoch_ = epoch; }

    // Test side: output. The screen as the bytes left it (a blank shows as 0x20 whichever byte
    // drew it; in monochrome each attribute is the one that stands for its look, see
    // MonochromeLook).
    const ScreenBuffer& Screen() const { return screen_.Cells(); }
    const CursorState& Cursor() const { return cursor_; }
    // A row as UTF-8 glyphs, and every row.
    std::string RowText(int y) const;
    std::vector<std::string> Text() const;
    // A row's attributes as two hex digits each, separated by spaces ("1F 1F 70").
    std::string RowAttrs(int y) const;
    // Frames presented, and cells that changed in the last one (every cell when it repainted the
    // whole screen).
    int PresentCount() const { return presentCount_; }
    int LastChangedCells() const { return lastChanged_; }
    // Bytes written for the last frame and for all of them.
    size_t LastFrameBytes() const { return encoder_.LastFrameBytes(); }
    uint64_t TotalBytes() const { return encoder_.TotalBytes(); }
    bool Suspended() const { return suspended_; }
    // The clipboard sequences (OSC 52) sent so far, each as its bytes, oldest first.
    const std::vector<std::string>& ClipboardSent() const { return clipboardSent_; }

  private:
    ScreenSize size_;
    ColorMode colors_;
    FrameEncoder encoder_;
    EmulatedScreen screen_;
    ScreenBuffer before_;
    std::string bytes_;
    CursorState cursor_;
    std::deque<InputEvent> input_;
    int64_t nowMs_ = 0;
    std::time_t wallEpoch_ = 0;
    int presentCount_ = 0;
    int lastChanged_ = 0;
    bool suspended_ = false;
    int endOfInput_ = 0;
    std::vector<std::string> clipboardPending_;
    std::vector<std::string> clipboardSent_;
};

}  // namespace term

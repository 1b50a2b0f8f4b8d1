// An in-memory terminal for tests: tests push input and move the clock; Present keeps the frame
// so that tests can read it back as text and attributes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/terminal.h"

namespace term {

class MemoryTerminal : public Terminal {
  public:
    explicit MemoryTerminal(ScreenSize size = ScreenSize{80, 25},
                            ColorMode colors = ColorMode::Ansi16);

    // Terminal
    ScreenSize Size() const override { return size_; }
    ColorMode Colors() const override { return colors_; }
    void Present(const ScreenBuffer& screen, const CursorState& cursor) override;
    void Invalidate() override { invalidated_ = true; }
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
    // Changes the size and queues the Resize event, as SIGWINCH would.
    void Resize(ScreenSize size);
    bool HasInput() const { return !input_.empty(); }

    // Test side: clock. LocalTime is wallEpoch + NowMs()/1000 seconds, in UTC so tests do not
    // depend on the machine's zone.
    void SetNowMs(int64_t nowMs) { nowMs_ = nowMs; }
    void AdvanceMs(int64_t ms) { nowMs_ += ms; }
    void SetWallEpoch(std::time_t epoch) { wallEpoch_ = epoch; }

    // Test side: output.
    const ScreenBuffer& Screen() const { return shown_; }
    const CursorState& Cursor() const { return cursor_; }
    // A row as UTF-8 glyphs, and every row.
    std::string RowText(int y) const;
    std::vector<std::string> Text() const;
    // A row's attributes as two hex digits each, separated by spaces ("1F 1F 70").
    std::string RowAttrs(int y) const;
    // Frames presented, and cells that changed in the last one.
    int PresentCount() const { return presentCount_; }
    int LastChangedCells() const { return lastChanged_; }
    bool Suspended() const { return suspended_; }

  private:
    ScreenSize size_;
    ColorMode colors_;
    ScreenBuffer shown_;
    CursorState cursor_;
    std::deque<InputEvent> input_;
    int64_t nowMs_ = 0;
    std::time_t wallEpoch_ = 0;
    int presentCount_ = 0;
    int lastChanged_ = 0;
    bool invalidated_ = true;
    bool suspended_ = false;
    int endOfInput_ = 0;
};

}  // namespace term

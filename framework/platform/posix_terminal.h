// The real terminal: the controlling terminal (/dev/tty) in raw, full-screen mode. Frames go out
// through a FrameEncoder in one write each; input, signals and timeouts all wake one poll().
//
// Every way out restores the terminal: the destructor, exit(), std::terminate, fatal signals
// (restore, then the default action), and every signal whose default action ends the process
// from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, ...), which arrives as a Quit
// event so the program can shut down in order; afterwards call RaiseQuitSignal(QuitSignal()) so
// the exit status tells the signal. A terminal that is gone (end of input, a read or write
// error) counts as a hang-up (SIGHUP). SIGTSTP stops the program with the terminal restored; on
// continuing it re-enters full-screen mode and sends a Redraw event.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/frame_encoder.h"
#include "framework/platform/input_decoder.h"
#include "framework/platform/terminal.h"
#include "framework/platform/terminal_environment.h"

namespace term {

class PosixTerminal : public Terminal {
  public:
    // Opens /dev/tty in full-screen mode; nullptr and a one-line reason in `error` when it cannot
    // (no terminal, TERM unset or "dumb", raw mode refused).
    static std::unique_ptr<PosixTerminal> Open(std::string& error);
    ~PosixTerminal() override;

    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    // Terminal
    ScreenSize Size() const override { return size_; }
    ColorMode Colors() const override { return traits_.colors; }
    void Present(const ScreenBuffer& screen, const CursorState& cursor) override;
    void Invalidate() override { encoder_.Invalidate(); }
    bool ReadInput(InputEvent& event, int64_t deadlineMs) override;
    int64_t NowMs() const override;
    std::tm LocalTime() const override;
    // Suspend leaves full-screen mode for a child process (the caller forks, and resets the
    // child's signal handlers); Resume takes the terminal back and repaints on the next Present.
    // SIGINT and SIGQUIT that arrive in between were meant for the child and are dropped.
    void Suspend() override;
    // After a request to quit that came while suspended, full-screen mode is not entered again:
    // the terminal keeps its normal state and every later wait answers Quit.
    void Resume() override;
    // The sequence waits for the next frame and goes out in the same write.
    void SetClipboard(std::string_view text) override;
    ChildWait WaitForChild(int pid) override;

    // The quit signal that ended the run (0 if none): the first one that came.
    int QuitSignal() const { return quitSignal_; }
    // Restores the terminal now (also done by the destructor).
    void Close();

  private:
    PosixTerminal(int fd, const termios& saved, const TerminalTraits& traits);

    bool Enter();
    void Leave();
    // Re-reads the window size; true when it changed.
    bool QuerySize();
    void PushResize();
    void Push(InputKind kind);
    void HandleSignal(int signo);
    void RequestQuit(int signo);
    void StopProcess();
    void ContinueAfterStop();
    void ApplyConsoleShiftState();
    void ReadBytes();
    void WriteAll(const std::string& bytes);

    int fd_;
    int signalFd_ = -1;
    int signalError_ = 0;  // why the signal pipe could not be made
    termios saved_;
    TerminalTraits traits_;
    std::string entry_;
    std::string exit_;
    ScreenSize size_;
    FrameEncoder encoder_;
    InputDecoder decoder_;
    std::string frame_;
    std::string clipboard_;  // clipboard sequences for the next frame's write
    std::vector<InputEvent> decoded_;
    // Events decoded and not yet taken, from pendingHead_ on. The storage is kept when the
    // queue empties, so a key costs no allocation.
    std::vector<InputEvent> pending_;
    size_t pendingHead_ = 0;
    int escapeDelayMs_ = 30;
    int64_t lastInputMs_ = 0;
    int quitSignal_ = 0;
    bool inApp_ = false;
    bool suspended_ = false;          // Suspend() for a child process
    bool waitingForeground_ = false;  // continued in the background: wait for the next SIGCONT
    bool ttyGone_ = false;            // read or write failed for good (hang-up)
    bool ignoreContinue_ = false;     // the SIGCONT of our own stop was handled already
    bool drained_ = false;            // the last read emptied the terminal's input
    mutable std::time_t localSecond_ = -1;  // the second localTime_ was looked up for
    mutable std::tm localTime_{};
};

// Opens the real terminal as the program's Terminal; nullptr and a one-line reason when it cannot.
std::unique_ptr<Terminal> OpenTerminal(std::string& error);

// Ends the process by the signal's default action (after the terminal is restored), so the shell
// sees the right exit status. Does nothing for 0.
void RaiseQuitSignal(int signo);

}  // namespace term

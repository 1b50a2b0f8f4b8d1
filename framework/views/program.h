// TProgram: the root group. It owns the screen buffer that all drawing composes into, fetches
// events from the terminal, runs the event loop and holds the desktop, the status line and the
// menu bar.
//
// The event loop: GetEvent takes queued input first; when none is waiting, the batch is over,
// so it runs Idle once, flushes the screen (one Present with only the changed cells) and sleeps
// until input, an automatic mouse repeat or the next whole second.
//
// Construction: with InitMode::Now the constructor builds the desktop, status line and menu bar
// through the base versions of InitDesktop/InitStatusLine/InitMenuBar. A program that overrides
// them passes InitMode::Deferred and calls InitProgram() in its own constructor, where its
// overrides are in effect.
#pragma once

#include <functional>
#include <string>

#include "framework/platform/event_source.h"
#include "framework/platform/screen_buffer.h"
#include "framework/platform/terminal.h"
#include "framework/views/group.h"

class TDesktop;
class TWindow;
class TStatusLineBase;

// Screen modes (TProgram::ScreenMode).
inline constexpr uint16_t smBW80 = 0x0002;
inline constexpr uint16_t smCO80 = 0x0003;
inline constexpr uint16_t smMono = 0x0007;
inline constexpr uint16_t smFont8x8 = 0x0100;  // the terminal's full height instead of 25 lines

class TProgram : public TGroup {
  public:
    enum class InitMode { Now, Deferred };

    explicit TProgram(term::Terminal& terminal, InitMode mode = InitMode::Now);
    ~TProgram() override;

    static TProgram* Application;
    static TDesktop* Desktop;
    static TStatusLineBase* StatusLine;
    static TView* MenuBar;
    // apColor, apBlackWhite or apMonochrome, chosen from the screen mode.
    static uint16_t AppPalette;
    static uint16_t ScreenMode;
    // Whether the terminal has more than 25 rows (a 43/50-line mode exists), as at start-up.
    static bool HiResScreen;
    // Test hook: LowMemory answers this.
    static bool SimulateLowMemory;
    // Set when the terminal asked the program to quit (SIGTERM, SIGHUP, SIGINT, SIGQUIT or a
    // hang-up). The request arrives as cmQuit; modal views still running are ended with
    // cmCancel first. Views asking questions on cmQuit may consult it (after a hang-up nobody
    // can answer).
    static bool QuitSignalled;

    // Builds the desktop, status line and menu bar (once).
    void InitProgram();
    virtual void InitDesktop();
    virtual void InitStatusLine();
    virtual void InitMenuBar();

    // TView
    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // The palette in use, writable (the colours dialog edits it; call RedrawAll afterwards).
    TPalette& ActivePalette() { return palettes_[AppPalette <= 2 ? AppPalette : 0]; }

    virtual void Idle();
    virtual void OutOfMemory();
    // Runs the application's modal loop until cmQuit is accepted.
    void Run();

    // Inserts a window into the desktop when it is valid and the focus may move.
    virtual TWindow* InsertWindow(TWindow* window);
    // Runs a dialog modally on the desktop: SetData(data) before, GetData(data) after unless
    // cancelled; the dialog is destroyed afterwards. Answers the ending command.
    virtual uint16_t ExecuteDialog(TView* dialog, void* data);
    // Answers p when it is valid; destroys it (and reports low memory) otherwise.
    TView* ValidView(TView* p);
    bool CanMoveFocus();
    static bool LowMemory();

    // Switches between 25 lines and the full height, re-reads the terminal's size, chooses the
    // palette and shadow size for the mode, resizes the views by their grow modes and redraws.
    void SetScreenMode(uint16_t mode);

    // Discards the cached images of every group and redraws everything.
    void RedrawAll();
    // Shows the screen: one Present when something changed since the last one.
    void Flush();
    // Makes the next Flush repaint every cell (the terminal's contents were lost).
    void InvalidateScreen();
    term::Terminal& GetTerminal() { return terminal_; }
    const term::ScreenBuffer& Screen() const { return screen_; }

    // Test side: handles events until the terminal's input is exhausted, then idles and
    // flushes once and returns. When a modal loop runs out of input, OnInputDrained is asked
    // (it may inspect the screen and queue more input, answering true to go on); without it, or
    // when it answers false, every modal loop ends with cmCancel.
    void PumpEvents();
    std::function<bool()> OnInputDrained;
    // Test side: runs an action the way PumpEvents runs events, so that a modal view the action
    // opens ends when the terminal's input is exhausted (asking OnInputDrained first).
    void RunDraining(const std::function<void()>& action);

  protected:
    // The next event from the terminal, sleeping as the loop discipline says.
    void FetchEvent(TEvent& event);
    // Turns terminal input into an event; answers false for input handled here (resize, redraw).
    bool Translate(const term::InputEvent& input, TEvent& event);
    term::CursorState ComputeCursor() const;
    void InitScreen();
    int ScreenRows() const;

    term::Terminal& terminal_;
    term::EventSource events_;
    TPalette palettes_[3];
    term::ScreenBuffer screen_;
    term::ScreenBuffer shown_;
    term::CursorState shownCursor_;
    bool everShown_ = false;
    TEvent pending_;
    bool initialized_ = false;
    bool draining_ = false;
    TView* quitUnwound_ = nullptr;  // the modal view last ended for a quit request
    bool drained_ = false;
};

// Discards the cached images of every group of the running application.
void DoneMemory();

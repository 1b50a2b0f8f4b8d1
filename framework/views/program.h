// TProgram: the root group. It owns the screen buffer that all drawing composes into, fetches
// events from the terminal, runs the event loop and holds the desktop, the status line and the
// menu bar.
//
// The event loop: every loop of the program (the application's, modal views', menus', mouse and
// key tracking) takes its events from GetEvent, the one queue: events put back first, then the
// terminal's input. When no input is waiting the batch is over, so GetEvent runs Idle once,
// flushes the screen (one Present with only the changed cells) and sleeps until input, an
// automatic mouse repeat or the next whole second.
//
// Quitting: cmQuit ends the outermost loop when every view agrees; a nested loop that receives
// it ends and puts it back, so the request reaches the outermost loop from any state. When the
// terminal asks the program to stop (a hang-up, the end of its input, SIGTERM and the like) the
// quit is forced: it stays in force until the run ends, every modal loop that starts meanwhile
// ends at once, and the run ends even if a view does not agree.
//
// Construction: with InitMode::Now the constructor builds the desktop, status line and menu bar
// through the base versions of InitDesktop/InitStatusLine/InitMenuBar. A program that overrides
// them passes InitMode::Deferred and calls InitProgram() in its own constructor, where its
// overrides are in effect.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>

#include "framework/platform/event_source.h"
#include "framework/platform/screen_buffer.h"
#include "framework/platform/terminal.h"
#include "framework/views/app_palettes.h"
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
    // Whether the terminal has more than 25 rows, so that the full-height (43/50-line) mode
    // exists; on a smaller terminal the program is in the 25-line mode. Follows resizes.
    static bool HiResScreen;
    // Test hook: LowMemory answers this.
    static bool SimulateLowMemory;

    // Builds the desktop, status line and menu bar (once) and inserts them.
    void InitProgram();
    // Each makes its view for the program's extent (nullptr: none).
    virtual std::unique_ptr<TDesktop> InitDesktop();
    virtual std::unique_ptr<TStatusLineBase> InitStatusLine();
    virtual std::unique_ptr<TView> InitMenuBar();

    // TView
    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // The application palettes, one for each palette choice (apColor, apBlackWhite,
    // apMonochrome): the one store of the program's colours. Writable: an application may add
    // entries of its own, the colours dialog edits the active one and the desktop file saves and
    // restores it (call RedrawAll afterwards).
    TPalette& Palette(uint16_t choice) {
        return palettes_[choice <= apMonochrome ? choice : apColor];
    }
    TPalette& ActivePalette() { return Palette(AppPalette); }

    // Whether an event is waiting now (put back, or input already there), without sleeping.
    bool EventWaiting();
    // Whether the terminal asked the program to stop (see the head of this file). Views that
    // would ask a question on cmQuit consult it: nobody can answer.
    static bool QuitForced() { return quitForced_; }
    // Puts the forced quit in force now (the terminal asked the program to stop), and runs
    // OnForcedQuit once, from whatever state the program is in.
    void ForceQuit();

    virtual void Idle();
    virtual void OutOfMemory();
    // Called once when the quit becomes forced, before any loop has ended: nobody can answer a
    // question any more, and what must not be lost is looked after here. Does nothing here.
    virtual void OnForcedQuit();
    // Runs the application's loop until cmQuit is accepted (or forced).
    void Run();

    // Inserts a window into the desktop when it is valid and the focus may move; answers it, or
    // nullptr when it was refused (and destroyed).
    [[nodiscard]] virtual TWindow* InsertWindow(std::unique_ptr<TWindow> window);
    // Runs a dialog modally on the desktop on a data record: SetData(record) before,
    // GetData(record) after unless cancelled; the dialog is destroyed afterwards. The record's
    // size must be the dialog's DataSize (an empty record: no data); a record of another size
    // is refused with cmCancel. Answers the ending command.
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, std::span<std::byte> record = {});
    template <typename Record>
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, Record& record) {
        return ExecuteDialog(std::move(dialog), std::as_writable_bytes(std::span(&record, 1)));
    }
    // Answers p when it is valid; destroys it (and reports low memory) and answers nullptr
    // otherwise.
    template <typename T>
    [[nodiscard]] std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
        return IsValidView(p.get()) ? std::move(p) : nullptr;
    }
    bool CanMoveFocus();
    static bool LowMemory();

    // Switches between 25 lines and the full height, re-reads the terminal's size, chooses the
    // palette and shadow size for the mode, resizes the views by their grow modes and redraws.
    void SetScreenMode(uint16_t mode);

    // Puts a text of the program (code page 437, CR LF lines) on the system clipboard through
    // the terminal, unless the environment says not to (KDXEDIT_OSC52=0, the Linux console).
    // It goes out with the next Flush.
    void CopyToSystemClipboard(std::string_view text);

    // Discards the cached images of every group and redraws everything.
    void RedrawAll();
    // Shows the screen: one Present when something changed since the last one.
    void Flush();
    // Makes the next Flush repaint every cell (the terminal's contents were lost).
    void InvalidateScreen();
    term::Terminal& GetTerminal() { return terminal_; }
    const term::ScreenBuffer& Screen() const { return screen_; }

    // Handles the events that are waiting, without sleeping, then idles and flushes once and
    // returns: a program embedded in another loop (and the tests) drive it this way. Modal
    // loops that start meanwhile wait for input as usual. A quit accepted here ends the pump
    // as it would end Run.
    void PumpEvents();

  protected:
    // Whether p may stay: answers false (reporting low memory when that is the cause) when not.
    bool IsValidView(TView* p);
    // The next event from the terminal, sleeping as the loop discipline says.
    void FetchEvent(TEvent& event);
    // Turns terminal input into an event; answers false for input handled here (resize, redraw).
    bool Translate(const term::InputEvent& input, TEvent& event);
    term::CursorState ComputeCursor() const;
    void InitScreen();
    int ScreenRows() const;
    // After a resize: the mode that the new size allows, then SetScreenMode.
    void FollowTerminalSize();

    term::Terminal& terminal_;
    term::EventSource events_;
    TPalette palettes_[3];
    term::ScreenBuffer screen_;
    term::ScreenBuffer shown_;
    term::CursorState shownCursor_;
    bool everShown_ = false;
    std::deque<TEvent> pending_;     // events put back, the next one first
    std::string pasteText_;          // the text of the last paste read from the terminal
    bool clipboardPending_ = false;  // a clipboard text waits for the next Present
    bool initialized_ = false;
    static bool quitForced_;
};

// Discards the cached images of every group of the running application.
void DoneMemory();

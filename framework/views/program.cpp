/*
 * TProgram is the root group. It owns the screen image that every subview draws into, builds the
 * desktop, status line and menu bar, and turns terminal input into events. GetEvent answers events
 * that were put back before it reads new input, and it lets the status line see keys and its own
 * clicks first. A forced quit makes every later GetEvent answer cmQuit until Run or PumpEvents
 * returns. Flush sends the screen and cursor to the terminal only when they, or a clipboard copy,
 * changed since the last time they were shown.
 */
#include "framework/views/program.h"

#include <algorithm>
#include <cstdlib>

#include "framework/platform/clipboard_sequence.h"
#include "framework/platform/terminal_environment.h"
#include "framework/views/app_palettes.h"
#include "framework/views/desktop.h"
#include "framework/views/status_line_base.h"
#include "framework/views/window.h"

// The constructor sets Application. The destructor clears it only while it still points at that
// program.
TProgram* TProgram::Application = nullptr;
TDesktop* TProgram::Desktop = nullptr;
TStatusLineBase* TProgram::StatusLine = nullptr;
TView* TProgram::MenuBar = nullptr;
uint16_t TProgram::AppPalette = apColor;
uint16_t TProgram::ScreenMode = smCO80 | smFont8x8;
bool TProgram::HiResScreen = false;
bool TProgram::SimulateLowMemory = false;
bool TProgram::quitForced_ = false;

TProgram::TProgram(term::Terminal& terminal, InitMode mode)
    : TGroup(TRect(0, 0, 0, 0)),
      terminal_(terminal),
      events_(terminal),
      palettes_{StandardAppPalette(apColor), StandardAppPalette(apBlackWhite),
                StandardAppPalette(apMonochrome)} {
    Application = this;
    Desktop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
    TheTopView = nullptr;
    CurCommandSet = InitialCommandSet();
    CommandSetChanged = false;
    quitForced_ = false;
    const term::ScreenSize size = terminal_.Size();
    // A terminal of more than 25 rows starts in the full-height mode; a smaller one has only the
    // 25-line mode.
    HiResScreen = size.height > 25;
    // Order matters here: ScreenMode must be set before InitScreen and ScreenRows read it. For
    // example, a colour terminal of 50 rows gets smCO80|smFont8x8, and one of 24 rows gets only
    // smCO80.
    ScreenMode = (terminal_.Colors() == term::ColorMode::Monochrome ? smMono : smCO80) |
                 (HiResScreen ? smFont8x8 : 0);
    InitScreen();
    screen_.Resize(size);
    SetBounds(TRect(0, 0, size.width, ScreenRows()));
    Clip = GetExtent();
    // Buffer points at screen_, so the program's subviews draw straight into the screen image.
    Buffer = &screen_;
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    // With any other mode, the subviews are built later, by Run or PumpEvents.
    if (mode == InitMode::Now) InitProgram();
}

TProgram::~TProgram() {
    // Waiting deletions run first. Then each subview is taken out from the front and destroyed.
    // Current is cleared because its view is gone. A second pass destroys any deletion that was
    // put off meanwhile.
    DestroyDeleted();
    while (TView* p = First()) {
        std::unique_ptr<TView> owned = RemoveView(p);
        owned.reset();
    }
    Current = nullptr;
    DestroyDeleted();
    if (Application == this) Application = nullptr;
    Desktop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
    TheTopView = nullptr;
}

void TProgram::InitProgram() {
    // Guards against a second build, since both the constructor and Run can call this.
    if (initialized_) return;
    initialized_ = true;
    std::unique_ptr<TDesktop> desktop = InitDesktop();
    std::unique_ptr<TStatusLineBase> statusLine = InitStatusLine();
    std::unique_ptr<TView> menuBar = InitMenuBar();
    // Each Insert puts its view in front, so the menu bar ends up at the front and the desktop at
    // the back. A static stays nullptr when its Init answers nullptr.
    if (desktop) Desktop = Insert(std::move(desktop));
    if (statusLine) StatusLine = Insert(std::move(statusLine));
    if (menuBar) MenuBar = Insert(std::move(menuBar));
}

std::unique_ptr<TDesktop> TProgram::InitDesktop() {
    TRect r = GetExtent();
    // The top row and the bottom row are left free. For example, 80x25 gives (0,1)-(80,24).
    r.a.y = static_cast<int16_t>(r.a.y + 1);
    r.b.y = static_cast<int16_t>(r.b.y - 1);
    return std::make_unique<TDesktop>(r);
}

std::unique_ptr<TStatusLineBase> TProgram::InitStatusLine() {
    // Answers nullptr, so InitProgram inserts no status line.
    return nullptr;
}

std::unique_ptr<TView> TProgram::InitMenuBar() {
    // Answers nullptr, so InitProgram inserts no menu bar.
    return nullptr;
}

int TProgram::ScreenRows() const {
    int rows = terminal_.Size().height;
    // Without smFont8x8 only 25 rows are used. For example, a terminal of 50 rows gives 25.
    if (!(ScreenMode & smFont8x8)) rows = std::min(rows, 25);
    return rows;
}

void TProgram::InitScreen() {
    // Only the low byte picks the kind of screen, so flag bits such as smFont8x8 play no part in
    // that choice. Mono gets no shadow. Otherwise the shadow is 2 columns wide in the 25-line mode
    // and 1 in the full-height mode.
    if ((ScreenMode & 0xFF) == smMono) {
        ShadowSize = TPoint(0, 0);
        AppPalette = apMonochrome;
    } else {
        ShadowSize = TPoint((ScreenMode & smFont8x8) ? 1 : 2, 1);
        AppPalette = (ScreenMode & 0xFF) == smBW80 ? apBlackWhite : apColor;
    }
}

const TPalette* TProgram::GetPalette() const {
    // AppPalette is used directly as the index into palettes_, which the constructor filled as
    // colour, black-and-white, monochrome. Any value past apMonochrome falls back to apColor.
    return &palettes_[AppPalette <= apMonochrome ? AppPalette : apColor];
}

void TProgram::GetEvent(TEvent& event) {
    if (quitForced_) {
        // Stays in force until the run ends: every loop, however deep, is asked to quit, and
        // what was put back meanwhile no longer matters.
        pending_.clear();
        event = TEvent();
        event.What = evCommand;
        event.Message.Command = cmQuit;
        return;
    }
    // Events that were put back come first. PutEvent pushes to the front, so the event put back
    // last is answered first.
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        FetchEvent(event);
    }
    // The status line sees every key, and it sees a mouse-down only when it is the front-most
    // subview under the mouse. A status line covered by another view gets no click.
    if (StatusLine) {
        if (event.What & evKeyDown) {
            StatusLine->HandleEvent(event);
        } else if ((event.What & evMouseDown) &&
                   FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == StatusLine) {
            StatusLine->HandleEvent(event);
        }
    }
}

bool TProgram::EventWaiting() {
    // Translates input that is already waiting, without sleeping. The first input that makes an
    // event is kept in pending_ for GetEvent. Resize and redraw input is handled on the way and
    // produces no event.
    if (quitForced_ || !pending_.empty()) return true;
    term::InputEvent input;
    TEvent event;
    while (events_.Next(input, terminal_.NowMs())) {
        if (Translate(input, event)) {
            pending_.push_back(event);
            return true;
        }
    }
    return false;
}

void TProgram::FetchEvent(TEvent& event) {
    event.What = evNothing;
    term::InputEvent input;
    // Input already waiting belongs to the current batch.
    while (events_.Next(input, terminal_.NowMs())) {
        if (Translate(input, event)) return;
    }
    // The batch is over: idle once, show the result once, then sleep.
    Idle();
    Flush();
    const int64_t now = terminal_.NowMs();
    // Sleeps at most until the next whole second, for example from 12345 ms until 13000 ms. If
    // nothing arrives, the event stays evNothing.
    const int64_t nextSecond = (now / 1000 + 1) * 1000;
    if (events_.Next(input, nextSecond)) Translate(input, event);
}

bool TProgram::Translate(const term::InputEvent& input, TEvent& event) {
    using term::InputKind;
    // The event is reset so that fields of an earlier event never carry over.
    event = TEvent();
    switch (input.kind) {
        case InputKind::Key:
            event.What = evKeyDown;
            event.KeyDown.KeyCode = input.keyCode;
            event.KeyDown.ShiftState = input.shiftState;
            return true;
        case InputKind::MouseDown:
        case InputKind::MouseUp:
        case InputKind::MouseMove:
        case InputKind::MouseAuto:
        case InputKind::MouseWheel:
            event.What = input.kind == InputKind::MouseDown   ? evMouseDown
                         : input.kind == InputKind::MouseUp   ? evMouseUp
                         : input.kind == InputKind::MouseMove ? evMouseMove
                         : input.kind == InputKind::MouseAuto ? evMouseAuto
                                                              : evMouseWheel;
            event.Mouse.Where = TPoint(input.x, input.y);
            event.Mouse.Buttons = input.buttons;
            event.Mouse.DoubleClick = input.doubleClick;
            event.Mouse.ShiftState = input.shiftState;
            // The wheel direction arrives in the input's keyCode.
            event.Mouse.Wheel = static_cast<uint8_t>(input.keyCode);
            return true;
        case InputKind::Resize:
            // Resize and redraw are handled here and give the caller no event.
            FollowTerminalSize();
            return false;
        case InputKind::Redraw:
            InvalidateScreen();
            RedrawAll();
            return false;
        case InputKind::Quit:
            // The quit is forced as well as answered, so every later GetEvent, in loops however
            // deep, also answers cmQuit.
            ForceQuit();
            event.What = evCommand;
            event.Message.Command = cmQuit;
            return true;
        case InputKind::Paste:
            if (input.text.empty()) return false;
            // The text is kept in pasteText_ so that the event's pointer stays valid after the
            // input is gone. The next paste replaces it.
            pasteText_ = input.text;
            event.What = evPaste;
            event.Paste.Text = pasteText_.data();
            event.Paste.Length = static_cast<uint32_t>(pasteText_.size());
            return true;
        case InputKind::None:
            break;
    }
    return false;
}

void TProgram::PutEvent(TEvent& event) {
    pending_.push_front(event);
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.KeyDown.KeyCode);
        // Alt+1 to Alt+9 ask the desktop for a window by number, for example Alt+3 with InfoInt 3.
        // The key is consumed only when some view cleared the broadcast.
        if (c >= '1' && c <= '9' && Desktop) {
            TEvent select;
            select.What = evBroadcast;
            select.Message.Command = cmSelectWindowNum;
            select.Message.InfoInt = static_cast<int16_t>(c - '0');
            Desktop->HandleEvent(select);
            if (select.What == evNothing) ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    // A cmQuit that no subview took ends the program's modal run.
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::Idle() {
    if (StatusLine) StatusLine->Update();
    if (CommandSetChanged) {
        // The broadcast goes out once for each change of the command set, during idle time.
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
        CommandSetChanged = false;
    }
}

void TProgram::OutOfMemory() {}

void TProgram::ForceQuit() {
    // OnForcedQuit runs once for each forced quit. The flag is cleared when Run or PumpEvents
    // ends.
    if (quitForced_) return;
    quitForced_ = true;
    OnForcedQuit();
}

void TProgram::OnForcedQuit() {}

void TProgram::Run() {
    InitProgram();
    Execute();
    // Cleared so that a later run does not quit at once.
    quitForced_ = false;
}

TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
    window = ValidView(std::move(window));
    // A window that ValidView does not hand back, a desktop that will not release the focus, or no
    // desktop at all gives nullptr. In the last two cases the window is destroyed here.
    if (!window || !CanMoveFocus() || Desktop == nullptr) return nullptr;
    return Desktop->Insert(std::move(window));
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> dialog, std::span<std::byte> record) {
    dialog = ValidView(std::move(dialog));
    if (!dialog || Desktop == nullptr) return cmCancel;
    // The record must be empty or exactly DataSize bytes. A mismatch cancels without running the
    // dialog. Data is read back only when the run was not cancelled and the dialog still exists.
    if (!record.empty() && record.size() != dialog->DataSize()) return cmCancel;
    if (!record.empty()) dialog->SetData(record);
    auto run = Desktop->ExecView(std::move(dialog));
    if (run.Command != cmCancel && !record.empty() && run.View) run.View->GetData(record);
    return run.Command;
}

bool TProgram::IsValidView(TView* p) {
    if (p == nullptr) return false;
    // In low memory the view is refused, after OutOfMemory is called.
    if (LowMemory()) {
        OutOfMemory();
        return false;
    }
    return p->Valid(cmValid);
}

bool TProgram::CanMoveFocus() {
    // With no desktop, the focus may always move.
    return Desktop == nullptr || Desktop->Valid(cmReleasedFocus);
}

bool TProgram::LowMemory() {
    return SimulateLowMemory;
}

void TProgram::SetScreenMode(uint16_t mode) {
    ScreenMode = mode;
    // Runs in this order: shadow and palette, then the screen size, then the cached images are
    // dropped because they would have the old size, then the new bounds and clip. Last comes a
    // full repaint, with the terminal told to redraw everything.
    InitScreen();
    const term::ScreenSize size = terminal_.Size();
    screen_.Resize(size);
    TRect r(0, 0, size.width, ScreenRows());
    FreeAllBuffers();
    Buffer = &screen_;
    ChangeBounds(r);
    Clip = GetExtent();
    InvalidateScreen();
    RedrawAll();
}

void TProgram::FollowTerminalSize() {
    // For example, growing from 25 to 50 rows adds smFont8x8 and shrinking to 24 clears it.
    // Staying above 25 rows keeps the current mode.
    const bool hiRes = terminal_.Size().height > 25;
    uint16_t mode = ScreenMode;
    if (!hiRes) {
        mode &= static_cast<uint16_t>(~smFont8x8);  // no full-height mode on 25 rows or fewer
    } else if (!HiResScreen) {
        mode |= smFont8x8;  // grown past 25 rows: the full height, as a start would have chosen
    }
    HiResScreen = hiRes;
    SetScreenMode(mode);
}

void TProgram::CopyToSystemClipboard(std::string_view text) {
    if (text.empty()) return;
    // The text is copied only when SystemClipboardWanted agrees, given the two environment
    // variables. clipboardPending_ makes the next Flush present even if the screen is unchanged.
    if (!term::SystemClipboardWanted(std::getenv("KDXEDIT_OSC52"), std::getenv("TERM"))) return;
    terminal_.SetClipboard(term::ClipboardText(text));
    clipboardPending_ = true;
}

void TProgram::RedrawAll() {
    // Every cached image is dropped and the screen is blanked, so every view draws again from
    // nothing.
    FreeAllBuffers();
    Buffer = &screen_;
    screen_.Fill(term::Cell{});
    Redraw();
}

term::CursorState TProgram::ComputeCursor() const {
    term::CursorState hidden;
    const TView* v = this;
    // Follows Current from group to group down to the innermost focused view.
    for (;;) {
        const auto* g = dynamic_cast<const TGroup*>(v);
        if (g == nullptr || g->Current == nullptr) break;
        v = g->Current;
    }
    // The cursor is hidden when no subview has the focus, when the cursor is switched off, or when
    // it lies outside its view.
    if (v == this || !(v->State & sfCursorVis)) return hidden;
    TPoint p = v->Cursor;
    if (p.x < 0 || p.y < 0 || p.x >= v->Size.x || p.y >= v->Size.y) return hidden;
    // The point is moved into each owner's coordinates in turn. It is hidden when any view on the
    // way is invisible, when the point leaves the owner, or when a visible view in front of it
    // covers the point.
    for (const TView* c = v; c->Owner; c = c->Owner) {
        if (!(c->State & sfVisible)) return hidden;
        p += c->Origin;
        const TGroup* g = c->Owner;
        if (!static_cast<const TView*>(g)->GetExtent().Contains(p)) return hidden;
        for (const TView* s = g->First(); s && s != c; s = s->Next) {
            if ((s->State & sfVisible) && s->GetBounds().Contains(p)) return hidden;
        }
    }
    term::CursorState cursor;
    cursor.x = p.x;
    cursor.y = p.y;
    cursor.visible = true;
    // With sfCursorIns the cursor is drawn as a block.
    cursor.block = (v->State & sfCursorIns) != 0;
    return cursor;
}

void TProgram::InvalidateScreen() {
    terminal_.Invalidate();
    // Clearing everShown_ makes the next Flush present even if nothing changed.
    everShown_ = false;
}

void TProgram::Flush() {
    term::CursorState cursor = ComputeCursor();
    if (everShown_ && !clipboardPending_ && screen_ == shown_ && cursor == shownCursor_) return;
    clipboardPending_ = false;
    terminal_.Present(screen_, cursor);
    shown_ = screen_;
    shownCursor_ = cursor;
    everShown_ = true;
}

void TProgram::PumpEvents() {
    InitProgram();
    // Handles only events that are already waiting and never sleeps for input. It stops on an end
    // command that Valid accepts, or on a forced quit. A refused end command is cleared and
    // handling goes on.
    EndState = 0;
    while (EventWaiting()) {
        TEvent event;
        GetEvent(event);
        Dispatch(this, event);
        // An event that no view cleared goes to EventError.
        if (event.What != evNothing) EventError(event);
        if (EndState != 0) {
            if (Valid(EndState) || quitForced_) break;
            EndState = 0;
        }
    }
    // Idle and Flush run only when the run is not ending.
    if (EndState == 0) {
        Idle();
        Flush();
    }
    quitForced_ = false;
}

void DoneMemory() {
    // Drops the cached images of every group, when there is an application.
    if (TProgram::Application) TProgram::Application->FreeAllBuffers();
}

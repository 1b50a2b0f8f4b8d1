// The views demo: the framework's application on the real terminal with three numbered,
// scrollable windows on the desktop and a one-line status bar. Keys: F3 cascade, F4 tile, F6 next
// window, Alt+F3 close, F5 zoom, F9 command interpreter, Alt+1..9 select a window, Alt+X quit.
// Used by the tmux tests of resizing, idling and the shell.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/platform/posix_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "framework/views/status_line_base.h"
#include "framework/views/window.h"

namespace {

// Numbered lines of text, scrolled by the window's bars.
class LinesView : public TScroller {
  public:
    LinesView(const TRect& bounds, TScrollBar* h, TScrollBar* v) : TScroller(bounds, h, v) {
        GrowMode = gfGrowHiX | gfGrowHiY;
        SetLimit(60, 100);
    }
    void Draw() override {
        const uint8_t color = MapColor(1);
        for (int y = 0; y < Size.y; ++y) {
            TDrawBuffer b;
            b.MoveChar(0, ' ', color, Size.x);
            std::string text = "Line " + std::to_string(Delta.y + y + 1) + " of the demo text";
            if (Delta.x < static_cast<int>(text.size())) {
                b.MoveStr(0, std::string_view(text).substr(static_cast<size_t>(Delta.x)), color);
            }
            WriteLine(0, y, Size.x, 1, b);
        }
    }
};

// The bottom line: shows the keys and turns them into commands before the windows see them.
class DemoStatusLine : public TStatusLineBase {
  public:
    explicit DemoStatusLine(const TRect& bounds) : TStatusLineBase(bounds) {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ' ', MapColor(2), Size.x);
        b.MoveCStr(1, "~Alt-X~ Exit  ~F3~ Cascade  ~F4~ Tile  ~F5~ Zoom  ~F6~ Next  ~F9~ Shell",
                   static_cast<uint16_t>(MapColor(2) | MapColor(4) << 8));
        WriteLine(0, 0, Size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        if (event.What != evKeyDown) return;
        uint16_t command = 0;
        switch (event.KeyDown.KeyCode) {
            case kbAltX:
                command = cmQuit;
                break;
            case kbF3:
                command = cmCascade;
                break;
            case kbF4:
                command = cmTile;
                break;
            case kbF5:
                command = cmZoom;
                break;
            case kbF6:
                command = cmNext;
                break;
            case kbF9:
                command = cmDosShell;
                break;
            case kbAltF3:
                command = cmClose;
                break;
            default:
                return;
        }
        if (!CommandEnabled(command)) return;
        event.What = evCommand;
        event.Message.Command = command;
        event.Message.InfoPtr = nullptr;
    }
};

class Demo : public TApplication {
  public:
    explicit Demo(term::Terminal& terminal) : TApplication(terminal, InitMode::Deferred) {
        InitProgram();
        for (int i = 1; i <= 3; ++i) {
            auto w = std::make_unique<TWindow>(TRect(0, 0, 40, 12), "Window " + std::to_string(i),
                                               static_cast<int16_t>(i));
            w->Options |= ofTileable;
            TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
            TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
            TRect inside = w->GetExtent();
            inside.Grow(-1, -1);
            w->Make<LinesView>(inside, h, v);
            if (!InsertWindow(std::move(w))) break;
        }
        Cascade();
    }
    std::unique_ptr<TStatusLineBase> InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = static_cast<int16_t>(r.b.y - 1);
        return std::make_unique<DemoStatusLine>(r);
    }
};

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<term::PosixTerminal> terminal = term::PosixTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "viewsdemo: %s\n", error.c_str());
        return 1;
    }
    {
        Demo demo(*terminal);
        demo.Run();
    }
    const int quitSignal = terminal->QuitSignal();
    terminal.reset();
    term::RaiseQuitSignal(quitSignal);
    return 0;
}

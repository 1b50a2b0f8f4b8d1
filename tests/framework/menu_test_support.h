// An application with a menu bar and a hint status line on a small in-memory terminal, for the
// menu and status line tests. Commands that reach the application are logged.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/menus/menu_bar.h"
#include "framework/menus/status_line.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "tests/support/terminal_user.h"

// Command numbers that the menu and status line tests choose and then look for in
// MenuApp::Commands.
inline constexpr uint16_t cmTestOpen = 1016;
inline constexpr uint16_t cmTestSave = 32;
inline constexpr uint16_t cmTestNew = 1015;
inline constexpr uint16_t cmTestAbout = 1001;

// A status line whose hint text depends on the help context of the highlighted menu item or the
// focused view: the File title, the Open item and the Save item each have their own text, and any
// other context gives an empty hint.
class HintLine : public TStatusLine {
  public:
    using TStatusLine::TStatusLine;
    std::string Hint(uint16_t helpCtx) override {
        switch (helpCtx) {
            case 1004:
                return "File things";
            case 1005:
                return "Open an existing file";
            case 1007:
                return "Save the current file";
            default:
                return "";
        }
    }
};

class MenuApp : public TApplication {
  public:
    // With init false, InitProgram is left to a subclass constructor, because a virtual call made
    // inside this constructor would reach MenuApp's InitMenuBar and not the subclass's.
    explicit MenuApp(term::Terminal& terminal, bool init = true)
        : TApplication(terminal, InitMode::Deferred) {
        if (init) InitProgram();
    }
    // The bar takes the top row of the extent. File has the items New, Open, a separator line,
    // Save and Exit; Edit has Undo and Cut; Help has About. Each title and item carries its own
    // help context, such as 1005 for Open.
    std::unique_ptr<TView> InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = static_cast<int16_t>(r.a.y + 1);
        return std::make_unique<TMenuBar>(
            r,
            NewMenu(NewSubMenu(
                "~F~ile", 1004,
                NewMenu(NewItem(
                    "~N~ew", "", 0, cmTestNew, 1006,
                    NewItem("~O~pen", "F3", kbF3, cmTestOpen, 1005,
                            NewLine(NewItem("~S~ave", "F2", kbF2, cmTestSave, 1007,
                                            NewItem("E~x~it", "ALT-X", kbAltX, cmQuit, 1012)))))),
                NewSubMenu("~E~dit", 1020,
                           NewMenu(NewItem("~U~ndo", "", kbAltBack, cmUndo, 1021,
                                           NewItem("Cu~t~", "Shift+Del", kbShiftDel, cmCut, 1022))),
                           NewSubMenu("~H~elp", 0,
                                      NewMenu(NewItem("~A~bout...", "", 0, cmTestAbout, 0)))))));
    }
    // The status line takes the bottom row. Contexts 0 to 999 show F1, F2 and F10; contexts 1000
    // to 65535 show only F1, so F10 cannot be pressed while one of those contexts is current.
    std::unique_ptr<TStatusLineBase> InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = static_cast<int16_t>(r.b.y - 1);
        return std::make_unique<HintLine>(
            r, NewStatusDef(0, 999,
                            NewStatusKey("~F1~ Help", kbF1, 1008,
                                         NewStatusKey("~F2~ Save", kbF2, cmTestSave,
                                                      NewStatusKey("~F10~ Menu", kbF10, cmMenu))),
                            NewStatusDef(1000, 65535, NewStatusKey("~F1~ Help", kbF1, 1008))));
    }
    // The base class handles the event first; any command still left over, except cmQuit, is
    // logged and cleared. cmQuit is neither logged nor cleared.
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.What == evCommand && event.Message.Command != cmQuit) {
            Commands.push_back(event.Message.Command);
            ClearEvent(event);
        }
    }
    // Commands that reached the application in the order they arrived; tests clear it between
    // cases.
    std::vector<uint16_t> Commands;
};

// The glyphs [from, from + count) of a row of UTF-8 text.
inline std::string Glyphs(const std::string& row, int from, int count) {
    std::string out;
    int index = 0;
    // The lead byte decides the sequence length (0xF0 and up takes 4 bytes, 0xE0 takes 3, 0xC0
    // takes 2, anything else 1), so index counts glyphs rather than bytes. For example, "┌" takes
    // 3 bytes but is counted once.
    for (size_t i = 0; i < row.size();) {
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(row[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (index >= from && index < from + count) out += row.substr(i, len);
        ++index;
        i += len;
    }
    return out;
}

class MenuTest : public ::testing::Test {
  protected:
    // A 50 by 14 terminal, so the menu bar is row 0 and the status line is row 13.
    MenuTest() : terminal(term::ScreenSize{50, 14}), app(std::make_unique<MenuApp>(terminal)) {}

    std::vector<std::string> Screen() {
        // Flushes first so that the terminal text reflects what the application has drawn so far.
        app->Flush();
        return terminal.Text();
    }
    std::string Row(int y) { return Screen()[static_cast<size_t>(y)]; }
    void Pump() { app->PumpEvents(); }
    void Key(uint16_t code, uint8_t shift = 0) { terminal.PushKey(code, shift); }
    void Mouse(term::InputKind kind, int x, int y, uint8_t buttons = term::mbLeftButton) {
        terminal.PushMouse(kind, x, y, buttons);
    }
    // Runs the keys queued so far; while a modal loop waits for more, check() looks at the
    // screen once and the loop is then left.
    template <typename Check>
    void PumpAndLook(Check check) {
        bool looked = false;
        // The callback runs whenever the terminal waits for input. It calls check only on the
        // first wait, and by returning false each time it ends the wait so the loop can be left.
        TerminalUser user(terminal, [&] {
            if (!looked) {
                looked = true;
                check();
            }
            return false;
        });
        Pump();
        // Fails if the pump finished without ever waiting, because then the screen was never
        // checked.
        EXPECT_TRUE(looked);
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<MenuApp> app;
};

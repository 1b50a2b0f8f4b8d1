// Helpers for the views tests: an application on a small in-memory terminal and ways to read
// the screen back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "framework/views/frame.h"
#include "framework/views/window.h"

// Fixture that builds an in-memory terminal, 40 by 12 with 16 colours unless a test passes another
// size, and a TApplication drawing on it. Queued keys and mouse events wait in the terminal until
// Pump runs the application's event loop.
class ViewsTest : public ::testing::Test {
  protected:
    explicit ViewsTest(term::ScreenSize size = term::ScreenSize{40, 12},
                       term::ColorMode colors = term::ColorMode::Ansi16)
        : terminal(size, colors), app(std::make_unique<TApplication>(terminal)) {}

    TDesktop* Desktop() const { return TProgram::Desktop; }

    // Shows what is drawn now and answers the rows.
    std::vector<std::string> Screen() {
        // Flushes first so that everything drawn so far reaches the terminal before its text is
        // read.
        app->Flush();
        return terminal.Text();
    }
    std::vector<std::string> Rows(int first, int last) {
        std::vector<std::string> all = Screen();
        // Both ends are included: Rows(1, 7) returns seven rows, screen rows 1 to 7.
        return std::vector<std::string>(all.begin() + first, all.begin() + last + 1);
    }
    void Pump() { app->PumpEvents(); }
    void Key(uint16_t code, uint8_t shift = 0) { terminal.PushKey(code, shift); }
    void Mouse(term::InputKind kind, int x, int y, uint8_t buttons = term::mbLeftButton) {
        terminal.PushMouse(kind, x, y, buttons);
    }
    void Click(int x, int y) {
        Mouse(term::InputKind::MouseDown, x, y);
        // The release carries no buttons, which ends the press.
        Mouse(term::InputKind::MouseUp, x, y, 0);
    }
    TWindow* AddWindow(TRect r, const char* title, int16_t number) {
        auto* w = Desktop()->Make<TWindow>(r, title, number);
        return w;
    }

    // Declared before app, so the terminal is built before the application that draws on it and
    // destroyed after it.
    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
};

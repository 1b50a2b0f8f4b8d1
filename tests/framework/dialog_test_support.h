// Running dialogs modally on an application over an in-memory terminal: the keys and mouse
// events are queued first, then the dialog runs through ExecuteDialog inside the event loop
// until it ends or the input runs out (the user then closes it with Esc, which cancels it).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/static_text.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "tests/framework/menu_test_support.h"
#include "tests/support/terminal_user.h"

// Runs a function from inside the event loop when F12 arrives.
class Runner : public TView {
  public:
    explicit Runner(std::function<void()> action)
        : TView(TRect(0, 0, 0, 0)), action_(std::move(action)) {
        Options |= ofPreProcess;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF12) {
            ClearEvent(event);
            action_();
        }
    }

  private:
    std::function<void()> action_;
};

class DialogTest : public ::testing::Test {
  public:
    DialogTest()
        : terminal(term::ScreenSize{60, 20}), app(std::make_unique<TApplication>(terminal)) {}

    void Key(uint16_t code, uint8_t shift = 0) { terminal.PushKey(code, shift); }
    void Type(const std::string& text) {
        for (char c : text) Key(static_cast<uint16_t>(static_cast<uint8_t>(c)));
    }
    void Paste(const std::string& text) { terminal.PushPaste(text); }
    void Mouse(term::InputKind kind, int x, int y, uint8_t buttons = term::mbLeftButton) {
        terminal.PushMouse(kind, x, y, buttons);
    }
    void Click(int x, int y) {
        Mouse(term::InputKind::MouseDown, x, y);
        Mouse(term::InputKind::MouseUp, x, y, 0);
    }
    std::vector<std::string> Screen() {
        app->Flush();
        return terminal.Text();
    }

    // Queues the key that starts the dialog; call it before queueing the dialog's input.
    void Begin() { Key(kbF12); }
    // Runs the dialog with ExecuteDialog on rec (empty: no data) over the input queued after
    // Begin(). look, when given, sees the screen once when the input has run out, before the
    // dialog is cancelled. Answers the command that ended the dialog.
    uint16_t Run(std::unique_ptr<TDialog> dialog, std::span<std::byte> rec = {},
                 std::function<void()> look = nullptr) {
        uint16_t result = 0xFFFF;
        auto* runner =
            app->Make<Runner>([&] { result = app->ExecuteDialog(std::move(dialog), rec); });
        TerminalUser user(terminal, [&] {
            if (look) look();
            return false;
        });
        app->PumpEvents();
        app->Delete(runner);
        return result;
    }
    template <typename Record>
    uint16_t Run(std::unique_ptr<TDialog> dialog, Record& rec,
                 std::function<void()> look = nullptr) {
        return Run(std::move(dialog), std::as_writable_bytes(std::span(&rec, 1)), std::move(look));
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
};

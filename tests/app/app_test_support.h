// An EditorApp on an 80x25 in-memory terminal, with ways to type, click and read the screen.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/memory_terminal.h"
#include "tests/support/terminal_user.h"

class AppTest : public ::testing::Test {
  protected:
    // Starts the application. Keys typed ahead are there before construction, for what the
    // start-up shows modally: by default an Esc closes the About box when it is due.
    void Start(const std::vector<std::string>& args = {}, term::ScreenSize size = {80, 25}) {
        bool about = args.empty() || args.size() < 5 || args[4].substr(0, 1) != "Y";
        Start(args, size, about ? std::vector<uint16_t>{kbEsc} : std::vector<uint16_t>{});
    }
    void Start(const std::vector<std::string>& args, term::ScreenSize size,
               const std::vector<uint16_t>& typeAhead) {
        terminal = std::make_unique<term::MemoryTerminal>(size);
        for (uint16_t key : typeAhead) terminal->PushKey(key);
        app = std::make_unique<EditorApp>(*terminal, args);
        app->PumpEvents();
    }
    void TearDown() override {
        app.reset();
        terminal.reset();
    }

    std::vector<std::string> Screen() {
        app->Flush();
        return terminal->Text();
    }
    std::string Row(int y) {
        app->Flush();
        return terminal->RowText(y);
    }
    // Types keys and handles them. While a modal view waits for more input, `whileModal` is
    // called once per stall (it may look at the screen and type more; answer false when done:
    // the user then closes what is still open with Esc).
    void Keys(std::initializer_list<uint16_t> codes, std::function<bool()> whileModal = nullptr) {
        for (uint16_t code : codes) terminal->PushKey(code);
        Run(std::move(whileModal));
    }
    void Click(int x, int y, uint8_t buttons = term::mbLeftButton) {
        terminal->PushMouse(term::InputKind::MouseDown, x, y, buttons);
        terminal->PushMouse(term::InputKind::MouseUp, x, y, 0);
        Run(nullptr);
    }
    void Run(std::function<bool()> whileModal) {
        TerminalUser user(*terminal, std::move(whileModal));
        app->PumpEvents();
    }

    std::unique_ptr<term::MemoryTerminal> terminal;
    std::unique_ptr<EditorApp> app;
};

// An application test that runs in a fresh temporary directory as the current directory.
class TempDirAppTest : public AppTest {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kdx_appXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        AppTest::TearDown();
        EXPECT_EQ(chdir(previous_), 0);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    // Starts with one parameter set, no About box and no start file: one untitled window.
    void StartInDir() { Start({dir_ + "/", "NUL", "NUL", "", "Y"}); }

    std::string dir_;
    char previous_[4096] = {};
};

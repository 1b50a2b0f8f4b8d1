// The user at an in-memory terminal, for tests that drive the program as a user would.
//
// Whenever the program waits for input and none is queued, the user acts: first `look` runs (it
// may read the screen, type more or move the clock, and answers true while it has more to do).
// Once it is done, the user closes whatever modal view is still up (a dialog, a message box, a
// menu) with Esc. With nothing left open the user has gone: the terminal reports the end of its
// input, as a real terminal does when it is closed.
#pragma once

#include <functional>
#include <utility>

#include "framework/platform/key_codes.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/view.h"

class TerminalUser {
  public:
    explicit TerminalUser(term::MemoryTerminal& terminal, std::function<bool()> look = nullptr)
        : terminal_(terminal), look_(std::move(look)) {
        terminal_.OnWait = [this] { return Act(); };
    }
    ~TerminalUser() { terminal_.OnWait = nullptr; }
    TerminalUser(const TerminalUser&) = delete;
    TerminalUser& operator=(const TerminalUser&) = delete;

    // How many times the user pressed Esc to close what was left open.
    int Escapes() const { return escapes_; }

  private:
    // Enough for any nesting of dialogs and menus; a view that never closes on Esc ends with the
    // end of input instead of hanging the test.
    static constexpr int kMaxEscapes = 16;

    bool Act() {
        if (look_ && !lookDone_) {
            if (look_()) return true;
            lookDone_ = true;
        }
        if (TView::TheTopView != nullptr && escapes_ < kMaxEscapes) {
            ++escapes_;
            terminal_.PushKey(kbEsc);
            return true;
        }
        return false;
    }

    term::MemoryTerminal& terminal_;
    std::function<bool()> look_;
    bool lookDone_ = false;
    int escapes_ = 0;
};

// A request to quit reaches the outermost loop from every state the program can wait in: an
// open menu, a window dragged with the keyboard or the mouse, a scroll bar arrow held down, a
// message box. The request comes as the terminal's end of input (it was closed), as a stop
// signal (SIGTERM), or as cmQuit put into the queue while the program waits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/dialogs/message_box.h"
#include "framework/views/scroll_bar.h"
#include "tests/framework/dialog_test_support.h"

namespace {

enum class QuitFrom { EndOfInput, Signal, QueuedCommand };

struct State {
    const char* name;
    // Queues the input that leaves the program waiting in that state.
    std::function<void(DialogTest&, TWindow&)> enter;
};

class QuitRequest : public DialogTest {
  protected:
    // Puts the program in a state, then quits from it; answers whether the run ended.
    void QuitWhile(const State& state, QuitFrom from) {
        TWindow* window = TProgram::Desktop->Make<TWindow>(TRect(2, 1, 30, 10), "W", 1);
        window->StandardScrollBar(sbVertical)->SetParams(0, 0, 100, 5, 1);
        app->Make<Runner>([] { MessageBox("Still there?", {}, mfConfirmation | mfOKButton); });
        state.enter(*this, *window);
        bool waited = false;
        terminal.OnWait = [&] {
            if (waited) return true;  // the user is still there; the quit must end the run
            waited = true;
            if (from == QuitFrom::Signal) {
                term::InputEvent quit;
                quit.kind = term::InputKind::Quit;
                terminal.PushEvent(quit);
            } else if (from == QuitFrom::QueuedCommand) {
                TEvent quit;
                quit.What = evCommand;
                quit.Message.Command = cmQuit;
                app->PutEvent(quit);
            }
            return from != QuitFrom::EndOfInput;
        };
        app->PumpEvents();
        terminal.OnWait = nullptr;
        EXPECT_TRUE(waited) << state.name;
        EXPECT_EQ(app->EndState, cmQuit) << state.name;
        EXPECT_EQ(TView::TheTopView, nullptr) << state.name;
        EXPECT_FALSE(window->GetState(sfDragging)) << state.name;
    }
};

const State kStates[] = {
    {"menu open",
     [](DialogTest& t, TWindow&) {
         t.Key(kbF10);
         t.Key(kbDown);
     }},
    {"keyboard move",
     [](DialogTest& t, TWindow& w) {
         TEvent resize;
         resize.What = evCommand;
         resize.Message.Command = cmResize;
         resize.Message.InfoPtr = &w;
         t.app->PutEvent(resize);
         t.Key(kbRight);
     }},
    {"mouse drag",
     [](DialogTest& t, TWindow&) {
         t.Mouse(term::InputKind::MouseDown, 10, 2);  // the title line
         t.Mouse(term::InputKind::MouseMove, 12, 3);
     }},
    {"scroll bar arrow held",
     [](DialogTest& t, TWindow&) {
         t.Mouse(term::InputKind::MouseDown, 29, 9);  // the down arrow
     }},
    {"message box", [](DialogTest& t, TWindow&) { t.Key(kbF12); }},
};

TEST_F(QuitRequest, EndsTheRunFromEveryState) {
    for (QuitFrom from : {QuitFrom::EndOfInput, QuitFrom::Signal, QuitFrom::QueuedCommand}) {
        for (const State& state : kStates) {
            SCOPED_TRACE(static_cast<int>(from));
            app.reset();
            app = std::make_unique<MenuApp>(terminal);
            QuitWhile(state, from);
        }
    }
}

}  // namespace

// The program: constructs the application on the real terminal, runs it and destroys it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "framework/platform/posix_terminal.h"

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<term::PosixTerminal> terminal = term::PosixTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "kdxedit: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    {
        EditorApp app(*terminal, args);
        app.Run();
    }
    // Told to stop by a signal: restore the terminal, then end as that signal would.
    int quitSignal = terminal->QuitSignal();
    terminal.reset();
    term::RaiseQuitSignal(quitSignal);
    return 0;
}

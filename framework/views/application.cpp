#include "framework/views/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "framework/views/desktop.h"

TApplication::TApplication(term::Terminal& terminal, InitMode mode) : TProgram(terminal, mode) {}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmDosShell:
            DosShell();
            break;
        case cmTile:
            Tile();
            break;
        case cmCascade:
            Cascade();
            break;
        default:
            return;
    }
    ClearEvent(event);
}

const char* CommandInterpreter() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

namespace {

// Runs the interpreter as a child and waits for it. The terminal drops the keyboard's interrupt
// and quit signals meant for the child meanwhile; caught signals go back to their defaults at
// exec, and the child starts with no signal blocked.
void RunInterpreter(const char* path) {
    pid_t pid = fork();
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execl(path, path, static_cast<char*>(nullptr));
        std::fprintf(stderr, "Cannot run %s\n", path);
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace

void TApplication::DosShell() {
    terminal_.Suspend();
    WriteShellMsg();
    std::fflush(stdout);
    RunInterpreter(CommandInterpreter());
    terminal_.Resume();
    InvalidateScreen();
    RedrawAll();
}

void TApplication::WriteShellMsg() {
    std::fputs("Type EXIT to return.", stdout);
}

TRect TApplication::GetTileRect() {
    return Desktop ? static_cast<TView*>(Desktop)->GetExtent() : TRect();
}

void TApplication::Tile() {
    if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (Desktop) Desktop->Cascade(GetTileRect());
}

#include "framework/views/application.h"

#include <cstdio>

#include "framework/system/process.h"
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

void TApplication::DosShell() {
    terminal_.Suspend();
    WriteShellMsg();
    std::fflush(stdout);
    const char* interpreter = CommandInterpreter();
    const ChildStart child = StartInterpreter(interpreter);
    if (child.Started && terminal_.WaitForChild(child.Pid) == term::ChildWait::QuitRequested) {
        // Told to stop while the shell runs: what must not be lost is looked after at once,
        // then the shell is hung up, as if its terminal had closed, and the run ends.
        ForceQuit();
        HangUpChild(child.Pid);
    }
    terminal_.Resume();
    InvalidateScreen();
    RedrawAll();
    if (!child.Started) ShellFailed(interpreter, child.Error);
}

void TApplication::ShellFailed(const char*, int) {}

void TApplication::WriteShellMsg() {
    std::fputs("Type exit to return.\n", stdout);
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

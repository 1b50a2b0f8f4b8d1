// TApplication: the program with the standard window commands: cmTile and cmCascade arrange
// the desktop's windows, cmDosShell runs the command interpreter.
#pragma once

#include "framework/views/program.h"

class TApplication : public TProgram {
  public:
    explicit TApplication(term::Terminal& terminal, InitMode mode = InitMode::Now);

    void HandleEvent(TEvent& event) override;

    // Leaves full-screen mode, shows WriteShellMsg, runs the command interpreter (COMSPEC, else
    // SHELL, else /bin/sh) and waits for it, then comes back and redraws; when the interpreter
    // could not be started, ShellFailed says so. Told to stop meanwhile (a hang-up or a
    // termination signal), it forces the quit at once (OnForcedQuit runs while the shell is still
    // there), then hangs the shell up and returns without coming back to full-screen mode.
    virtual void DosShell();
    // Called back in full-screen mode when the command interpreter could not be started
    // (error: the errno of the failed fork or exec). Does nothing here.
    virtual void ShellFailed(const char* interpreter, int error);
    // Writes the line shown before the command interpreter starts, to standard output.
    virtual void WriteShellMsg();
    virtual void Tile();
    virtual void Cascade();
    // The area that Tile and Cascade use: the whole desktop.
    virtual TRect GetTileRect();
};

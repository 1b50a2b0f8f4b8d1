// Running the command interpreter as a child process: which program, and the fork, signal mask
// and wait that running it takes. Nothing here touches the terminal: the caller hands the
// terminal over before and takes it back afterwards.
#pragma once

// The command interpreter's path: COMSPEC, else SHELL, else /bin/sh (empty values skipped).
const char* CommandInterpreter();

// How a run of the interpreter went: started (and waited for), or the errno that kept it from
// starting (fork failed, or the program could not be executed).
struct ChildRun {
    bool Started = false;
    int Error = 0;
};

// Runs path with no arguments as a child and waits for it. The child starts with no signal
// blocked and the default action for every caught signal; a failed exec is reported back to the
// parent through a close-on-exec pipe, so the caller can tell the user why.
[[nodiscard]] ChildRun RunInterpreter(const char* path);

// Running the command interpreter as a child process: which program, and the fork, signal mask
// and end that running it takes. Nothing here touches the terminal or waits for the child while
// it runs: the caller hands the terminal over before, waits (the terminal driver's wait also
// watches for a request to quit) and takes the terminal back afterwards.
#pragma once

// The command interpreter's path: COMSPEC, else SHELL, else /bin/sh (empty values skipped).
const char* CommandInterpreter();

// How starting the interpreter went: started (Pid is the child), or the errno that kept it from
// starting (fork failed, or the program could not be executed; the child is reaped then).
struct ChildStart {
    bool Started = false;
    int Error = 0;
    int Pid = -1;
};

// Starts path with no arguments as a child. The child starts with no signal blocked and the
// default action for every caught signal; a failed exec is reported back to the parent through
// a close-on-exec pipe, so the caller can tell the user why.
[[nodiscard]] ChildStart StartInterpreter(const char* path);

// Ends a child that nobody will come back to (the program is going): hangs it up as a closed
// terminal would (SIGHUP, then SIGCONT in case it is stopped), gives it a moment to finish, kills
// it if it is still there, and reaps it.
void HangUpChild(int pid);

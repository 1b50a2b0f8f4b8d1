// The process-wide part of the real terminal: the self-pipe that turns signals into input for the
// poll() loop, and the state that lets every way out of the program put the terminal back
// (normal exit, std::terminate, fatal signals). Only one full-screen terminal exists at a time.
//
// Everything a signal handler touches is static storage filled in before the handlers can run,
// and the handlers call only async-signal-safe functions.
#pragma once

#include <termios.h>

#include <string_view>

namespace term::signals {

// Creates the self-pipe (non-blocking, close-on-exec) and installs the handlers: SIGWINCH,
// SIGTSTP, SIGCONT, SIGCHLD and every signal whose default action ends the process from outside
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, the real-time
// signals and the like) write their number into the pipe; the faults (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGSYS, SIGTRAP) restore the terminal and re-raise; SIGXFSZ and SIGPIPE are
// dropped, so the write that caused them fails instead. Also hooks std::terminate and exit.
// Answers the pipe's read end, or -1.
int Install();
// Puts the previous signal handlers back and closes the pipe.
void Uninstall();

// The next signal number waiting in the pipe, or 0 when it is empty.
int Next();
// Whether the pipe carries signo because its default action would end the process: a request to
// quit, after which the process ends by that signal.
bool EndsProcess(int signo);

// Records how to restore the terminal: the descriptor, the settings to go back to and the bytes
// that leave full-screen mode (copied; at most 511 bytes).
void SetRestore(int fd, const termios& saved, std::string_view exitSequence);
// Marks full-screen mode as entered: from now on every way out restores the terminal.
void SetActive(bool active);
bool Active();
// Restores the terminal if full-screen mode is active (a second call does nothing). Safe to call
// from a signal handler.
void RestoreNow();

// Handler for SIGTSTP back in place after the process stopped itself.
void ReinstallStopHandler();

}  // namespace term::signals

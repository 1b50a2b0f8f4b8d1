#include "framework/platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace term::signals {
namespace {

// Signals that the program takes in its own time, through the pipe: the ones it acts on
// (resize, stop and continue, a child process that ended) and every signal whose default action
// would end the process from outside (hang-up, termination, interrupt, the user signals, timers,
// resource limits, power failure, the real-time signals). Each of the latter becomes a request
// to quit, so the texts are saved and the terminal restored before the process ends by it.
constexpr int kNotifySignals[] = {
    SIGWINCH, SIGTSTP, SIGCONT, SIGCHLD, SIGTERM,   SIGHUP,  SIGINT, SIGQUIT, SIGUSR1,
    SIGUSR2,  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Faults of the program itself: nothing can run safely any more but restoring the terminal.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Signals that would end the process in the middle of a write: caught and dropped, so that a
// write beyond the file size limit (SIGXFSZ) or into a closed pipe (SIGPIPE) fails with an error
// the program reports. Caught rather than ignored so that a child process does not inherit it.
constexpr int kWriteSignals[] = {SIGXFSZ, SIGPIPE};
constexpr int kMaxSignals = 128;

int gPipe[2] = {-1, -1};
int gFd = -1;
termios gSaved{};
char gExit[512];
size_t gExitLength = 0;
volatile sig_atomic_t gActive = 0;

struct SavedAction {
    int signal;
    struct sigaction action;
};
SavedAction gPrevious[kMaxSignals];
int gPreviousCount = 0;
std::terminate_handler gPreviousTerminate = nullptr;
bool gHooksInstalled = false;

void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // EAGAIN, EIO after a hang-up: give up rather than wait in a handler
        }
    }
}

void NotifyHandler(int signo) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    if (gPipe[1] >= 0) {
        ssize_t ignored = write(gPipe[1], &byte, 1);  // a full pipe wakes the loop anyway
        (void)ignored;
    }
    errno = savedErrno;
}

void IgnoreHandler(int) {}

void FatalHandler(int signo) {
    RestoreNow();
    // Installed with SA_RESETHAND | SA_NODEFER: the default action (a core dump) follows now.
    raise(signo);
}

void OnTerminate() {
    RestoreNow();
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

void OnExit() {
    RestoreNow();
}

bool InstallHandler(int signo, void (*handler)(int), int flags) {
    if (gPreviousCount >= kMaxSignals) return false;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    SavedAction& saved = gPrevious[gPreviousCount];
    if (sigaction(signo, &action, &saved.action) != 0) return false;
    saved.signal = signo;
    ++gPreviousCount;
    return true;
}

bool MakePipe() {
    if (pipe(gPipe) != 0) return false;
    for (int fd : gPipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

}  // namespace

int Install() {
    if (gPipe[0] >= 0) return gPipe[0];
    if (!MakePipe()) return -1;
    gPreviousCount = 0;
    for (int signo : kNotifySignals) InstallHandler(signo, NotifyHandler, SA_RESTART);
    for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) {
        InstallHandler(signo, NotifyHandler, SA_RESTART);
    }
    for (int signo : kFatalSignals) InstallHandler(signo, FatalHandler, SA_RESETHAND | SA_NODEFER);
    for (int signo : kWriteSignals) InstallHandler(signo, IgnoreHandler, SA_RESTART);
    if (!gHooksInstalled) {
        gHooksInstalled = true;
        gPreviousTerminate = std::set_terminate(OnTerminate);
        std::atexit(OnExit);
    }
    return gPipe[0];
}

void Uninstall() {
    while (gPreviousCount > 0) {
        const SavedAction& saved = gPrevious[--gPreviousCount];
        sigaction(saved.signal, &saved.action, nullptr);
    }
    for (int& fd : gPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int Next() {
    unsigned char byte;
    if (gPipe[0] >= 0 && read(gPipe[0], &byte, 1) == 1) return byte;
    return 0;
}

void SetRestore(int fd, const termios& saved, std::string_view exitSequence) {
    gFd = fd;
    gSaved = saved;
    gExitLength = exitSequence.size() < sizeof gExit ? exitSequence.size() : sizeof gExit - 1;
    std::memcpy(gExit, exitSequence.data(), gExitLength);
}

void SetActive(bool active) {
    gActive = active ? 1 : 0;
}

bool Active() {
    return gActive != 0;
}

void RestoreNow() {
    if (!gActive) return;
    gActive = 0;
    if (gFd < 0) return;
    WriteAll(gFd, gExit, gExitLength);
    tcsetattr(gFd, TCSADRAIN, &gSaved);
}

bool EndsProcess(int signo) {
    if (signo >= SIGRTMIN && signo <= SIGRTMAX) return true;
    switch (signo) {
        case SIGWINCH:
        case SIGTSTP:
        case SIGCONT:
        case SIGCHLD:
            return false;
        default:
            for (int notify : kNotifySignals) {
                if (notify == signo) return true;
            }
            return false;
    }
}

void ReinstallStopHandler() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = NotifyHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

}  // namespace term::signals

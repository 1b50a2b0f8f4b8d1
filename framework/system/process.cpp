#include "framework/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

// How long a hung-up child may take to finish (a shell saves its history) before it is killed.
constexpr int kHangUpGraceMs = 2000;

// Waits up to ms for the child to end; answers whether it has (and is reaped). Without process
// descriptors (a kernel before 5.3) the child gets no grace.
bool WaitForEnd(pid_t pid, int ms) {
#ifdef SYS_pidfd_open
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd ended{pidfd, POLLIN, 0};
        while (poll(&ended, 1, ms) < 0 && errno == EINTR) {
        }
        close(pidfd);
    }
#else
    (void)ms;
#endif
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

const char* CommandInterpreter() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

ChildStart StartInterpreter(const char* path) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {false, errno, -1};
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return {false, error, -1};
    }
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execl(path, path, static_cast<char*>(nullptr));
        // Only reached when the exec failed: the parent learns why through the pipe.
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t n;
    while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return {false, error, -1};
    }
    return {true, 0, pid};
}

void HangUpChild(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGHUP);
    kill(pid, SIGCONT);
    if (WaitForEnd(pid, kHangUpGraceMs)) return;
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

#include "framework/system/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

const char* CommandInterpreter() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

ChildRun RunInterpreter(const char* path) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {false, errno};
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return {false, error};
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
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof error)) return {false, error};
    return {true, 0};
}

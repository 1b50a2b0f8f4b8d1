// Benchmarks of the whole program (kdxedit) on a pseudo-terminal of 80x25: CPU time and bytes
// from start to the first complete frame, and CPU time while idle for ten seconds.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kBinary = KDX_BINARY_DIR "/kdxedit";

struct Child {
    pid_t pid = -1;
    int master = -1;
    std::string output;
};

// Starts the editor on a new 80x25 pseudo-terminal, without an About box, on a start file (or
// none).
Child Start(const char* startFile = "NUL") {
    Child child;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    child.pid = forkpty(&child.master, nullptr, nullptr, &size);
    if (child.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        execl(kBinary, kBinary, "", "NUL", startFile, "", "Y", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Reads until the output holds `text` (or 5 s pass).
bool ReadUntil(Child& child, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[65536];
    while (child.output.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd p{child.master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(child.master, buffer, sizeof buffer);
        if (n <= 0) return false;
        child.output.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// Ends the editor with Alt+X and waits for it; answers its CPU time in seconds.
double Stop(Child& child) {
    (void)!write(child.master, "\x1bx", 2);
    ReadUntil(child, "\x1b[?1049l");
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    close(child.master);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long VoluntarySwitches(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char line[256];
    long switches = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &switches) == 1) break;
    }
    std::fclose(f);
    return switches;
}

// CPU time the process has run so far, in seconds, to the nanosecond (the scheduler's count).
double ProcessRunSeconds(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    unsigned long long ns = 0;
    if (std::fscanf(f, "%llu", &ns) != 1) ns = 0;
    std::fclose(f);
    return static_cast<double>(ns) / 1e9;
}

double ProcessCpuSeconds(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields 14 and 15 (utime, stime) follow the command name in parentheses.
    const char* p = std::strrchr(buf, ')');
    long utime = 0, stime = 0;
    if (p)
        std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Start-up to the first complete frame (the status line's last item drawn). The time and the
// CPU counter stop at the first frame; ending the editor afterwards is not measured.
void BM_StartToFirstFrame(benchmark::State& state) {
    double cpu = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Child child = Start();
        if (!ReadUntil(child, "F10") || !ReadUntil(child, "Menu")) {
            state.SkipWithError("the editor did not draw its first frame");
            kill(child.pid, SIGKILL);
            waitpid(child.pid, nullptr, 0);
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bytes = child.output.size();
        cpu += ProcessRunSeconds(child.pid);
        Stop(child);
    }
    state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
    state.counters["first_frame_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten seconds of nothing but the clock.
void BM_IdleTenSeconds(benchmark::State& state) {
    for (auto _ : state) {
        Child child = Start();
        if (!ReadUntil(child, "Menu")) {
            state.SkipWithError("the editor did not start");
            kill(child.pid, SIGKILL);
            waitpid(child.pid, nullptr, 0);
            return;
        }
        usleep(500000);
        double cpu0 = ProcessCpuSeconds(child.pid);
        long switches0 = VoluntarySwitches(child.pid);
        size_t bytes0 = child.output.size();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) ReadUntil(child, "\x01never\x01");
        double cpu1 = ProcessCpuSeconds(child.pid);
        state.counters["idle_wakeups"] =
            static_cast<double>(VoluntarySwitches(child.pid) - switches0);
        state.counters["idle_cpu_s"] = cpu1 - cpu0;
        state.counters["idle_bytes_per_s"] =
            static_cast<double>(child.output.size() - bytes0) / 10.0;
        Stop(child);
    }
}
BENCHMARK(BM_IdleTenSeconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Opening the largest file the editor takes (65,520 bytes of program-like lines) from the command
// line, up to its first complete frame; ending the editor afterwards is not measured.
void BM_OpenLargestFileToFirstFrame(benchmark::State& state) {
    char dir[] = "/tmp/kdx_benchXXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string path = std::string(dir) + "/big.txt";
    {
        std::string text;
        const std::string line = "    for (int i = 0; i < count; ++i) total += values[i];\r\n";
        while (text.size() + line.size() <= 65520) text += line;
        text.append(65520 - text.size(), 'x');
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    double cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Child child = Start(path.c_str());
        if (!ReadUntil(child, "1:1") || !ReadUntil(child, "Menu")) {
            state.SkipWithError("the editor did not show the file");
            kill(child.pid, SIGKILL);
            waitpid(child.pid, nullptr, 0);
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += ProcessRunSeconds(child.pid);
        Stop(child);
    }
    state.counters["cpu_ms"] =
        1000 * cpu / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    std::remove(path.c_str());
    rmdir(dir);
}
BENCHMARK(BM_OpenLargestFileToFirstFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The program: constructs the application on the real terminal, runs it and destroys it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/program_info.h"
#include "framework/platform/posix_terminal.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --help and --version answer on standard output without touching the terminal.
    if (std::optional<std::string> info = ProgramInfo(args)) {
        std::fputs(info->c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    std::string error;
    std::unique_ptr<term::PosixTerminal> terminal = term::PosixTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "kdxedit: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> report;
    {
        EditorApp app(*terminal, args);
        app.Run();
        report = app.EmergencyReport();
    }
    // Told to stop by a signal: restore the terminal, say where the texts went, then end as
    // that signal would.
    int quitSignal = terminal->QuitSignal();
    terminal.reset();
    for (const std::string& line : report) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    term::RaiseQuitSignal(quitSignal);
    return 0;
}

// kdxhelpc: compiles the help sources into the help file.
//
//     kdxhelpc CONTEXTS_HEADER OUTPUT SOURCE...
//
// CONTEXTS_HEADER declares the program's help contexts (hcName = number;). Every fault is
// reported as "file:line: message" on standard error; then nothing is written and the exit
// status is 1. The file is written beside OUTPUT first and renamed into place, so OUTPUT is
// either the old file or the complete new one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/streams/file_stream.h"
#include "tools/help_compiler/context_names.h"
#include "tools/help_compiler/help_compiler.h"

namespace {

// The file's bytes; none (with errno in error) when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path, int& error) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = errno;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = errno;
        return std::nullopt;
    }
    return text.str();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "kdxhelpc: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Fail("usage: kdxhelpc CONTEXTS_HEADER OUTPUT SOURCE...");
    const std::string headerPath = argv[1];
    const std::string output = argv[2];

    int error = 0;
    const std::optional<std::string> header = ReadFile(headerPath, error);
    if (!header) return Fail(headerPath + ": cannot be read: " + std::strerror(error));
    const ContextNames names = ParseContextNames(*header);
    if (names.empty()) return Fail(headerPath + ": declares no help contexts");

    std::vector<HelpSource> sources;
    for (int i = 3; i < argc; ++i) {
        const std::optional<std::string> text = ReadFile(argv[i], error);
        if (!text) return Fail(std::string(argv[i]) + ": cannot be read: " + std::strerror(error));
        sources.push_back({argv[i], *text});
    }

    const CompiledHelp help = CompileHelp(sources, names);
    for (const HelpDiagnostic& error : help.Errors) {
        std::fprintf(stderr, "%s\n", error.Text().c_str());
    }
    if (!help.Ok()) return 1;

    const std::string temporary = output + ".new";
    auto stream = std::make_unique<TDosStream>(temporary, stCreate);
    if (!stream->Ok()) {
        return Fail(temporary + ": cannot be created: " + std::strerror(stream->ErrorInfo));
    }
    if (!WriteHelp(help, std::move(stream))) {
        std::remove(temporary.c_str());
        return Fail(temporary + ": write error");
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        error = errno;
        std::remove(temporary.c_str());
        return Fail(output + ": cannot be written: " + std::strerror(error));
    }
    return 0;
}

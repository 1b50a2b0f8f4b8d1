// Benchmarks of the editor (kdx_editor) at work: replacing every "a" by "aa" without
// prompting in a 30,000-byte text, replacing every "a" by "b" in one line of 60,000 characters,
// and reading a 65,520-byte file into an editor window up to its first complete frame on an
// 80x25 in-memory screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "editor/editor_view.h"
#include "editor/editor_window.h"
#include "editor/file_editor_view.h"
#include "editor/search.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"

namespace {

// Mixed text: letters of both cases, digits, punctuation, blanks, tabs and CR LF line ends.
std::string MixedText(size_t length) {
    static const char alphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:()[]{}+-*/=\t\"'_";
    std::string text;
    unsigned seed = 4242;
    while (text.size() < length) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 60 == 0) {
            text += "\r\n";
        } else {
            text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
    }
    text.resize(length);
    return text;
}

// Replaces the editor's text by text (dropping the previous text outright: replacing it as a
// selection would keep it for undo, and two long texts do not fit together), cursor at the start.
[[nodiscard]] bool Load(EditorView& e, const std::string& text) {
    e.ResetText(0);
    const bool ok = e.InsertBlock(text.data(), static_cast<uint16_t>(text.size()), false);
    e.SelectRange(0, 0, false);
    return ok;
}

// Replace-all of search by replacement, case-insensitive and without questions.
void SetUpReplaceAll(std::string search, std::string replacement) {
    SearchText = std::move(search);
    ReplaceText = std::move(replacement);
    EditorOptions = eoBackups | eoReplacing | eoReplaceAll;
}

// Each round loads text into a file editor window on an 80x25 screen and replaces all in it, up
// to the frame that shows the result. Answers the editor, which holds the last round's result.
FileEditorView& ReplaceAllInWindow(benchmark::State& state, TApplication& app,
                                   const std::string& text) {
    auto* window = TProgram::Desktop->Make<EditorWindow>(TProgram::Desktop->GetExtent(), "", 1);
    app.PumpEvents();
    FileEditorView& e = *window->EditorPane;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Load(e, text)) state.SkipWithError("text not loaded");
        app.Flush();
        state.ResumeTiming();
        e.RunSearchReplace();
        app.Flush();
    }
    EditorOptions = eoBackups | eoPromptReplace;
    return e;
}

void BM_ReplaceAllInWindow(benchmark::State& state) {
    term::MemoryTerminal terminal(term::ScreenSize{80, 25});
    TApplication app(terminal);
    SetUpReplaceAll("a", "aa");
    const FileEditorView& e = ReplaceAllInWindow(state, app, MixedText(30000));
    state.counters["replacements"] = static_cast<double>(e.TextLen - 30000);
}
BENCHMARK(BM_ReplaceAllInWindow)->Unit(benchmark::kMillisecond);

// A plain editor not on screen: the search and the edits alone.
void BM_ReplaceAllOffScreen(benchmark::State& state) {
    EditorView e(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, kMaxBufferSize);
    const std::string text = MixedText(30000);
    SetUpReplaceAll("a", "aa");
    for (auto _ : state) {
        state.PauseTiming();
        if (!Load(e, text)) state.SkipWithError("text not loaded");
        state.ResumeTiming();
        e.RunSearchReplace();
    }
    EditorOptions = eoBackups | eoPromptReplace;
}
BENCHMARK(BM_ReplaceAllOffScreen)->Unit(benchmark::kMillisecond);

// One line of 60,000 "a" replaced by "b": 60,000 replacements, each far from the line's start.
void BM_ReplaceAllOnOneLongLine(benchmark::State& state) {
    term::MemoryTerminal terminal(term::ScreenSize{80, 25});
    TApplication app(terminal);
    SetUpReplaceAll("a", "b");
    const FileEditorView& e = ReplaceAllInWindow(state, app, std::string(60000, 'a'));
    if (e.TextLen != 60000 || e.CharAt(0) != 'b' || e.CharAt(59999) != 'b') {
        state.SkipWithError("the line was not replaced");
    }
}
BENCHMARK(BM_ReplaceAllOnOneLongLine)->Unit(benchmark::kMillisecond);

// Reading a 65,520-byte file into a new editor window and drawing the first frame.
void BM_OpenLargestFile(benchmark::State& state) {
    char dir[] = "/tmp/kdx-bench-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string path(dir);
    path.append("/big.txt");
    {
        const std::string text = MixedText(65520);
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    term::MemoryTerminal terminal(term::ScreenSize{80, 25});
    TApplication app(terminal);
    app.Flush();
    for (auto _ : state) {
        auto made = std::make_unique<EditorWindow>(TProgram::Desktop->GetExtent(), path, 1);
        if (!made->Valid(cmValid)) state.SkipWithError("file not read");
        auto* window = TProgram::Desktop->Insert(std::move(made));
        app.Flush();
        state.PauseTiming();
        TProgram::Desktop->Delete(window);
        app.Flush();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    rmdir(dir);
}
BENCHMARK(BM_OpenLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

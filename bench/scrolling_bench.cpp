// Benchmarks of scrolling and typing (kdx_app on the in-memory terminal, through the real frame
// encoder): the bytes written per step while the cursor scrolls an editor window line by line,
// while it pages down and up, and while 240 characters are typed at the end of the text, on an
// 80x25 screen, as the side-by-side harness measures them against other editors (100 Down then
// 100 Up; 30 PgDn then 30 PgUp; words with an Enter after every 60 characters) on a 60,000-byte
// file of C-like lines. The figures to watch are the counters (bytes_per_step, bytes_per_line,
// bytes_per_key); the time is the program's work for the steps of one iteration, which for the
// typing benchmark is the CPU each key costs in-process (key handling, drawing, encoding).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/key_translate.h"
#include "framework/platform/memory_terminal.h"

namespace {

// C-like lines of 40 to 70 characters, indented by 0 to 12 spaces, CR LF line ends, exactly
// `size` bytes.
std::string CLikeText(size_t size) {
    static const char* const kWords[] = {"alpha", "beta",   "gamma", "delta", "count", "index",
                                         "value", "buffer", "line",  "print", "total", "size",
                                         "next",  "prev",   "node",  "list",  "item",  "state"};
    uint64_t seed = 1;
    auto next = [&seed](unsigned n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((seed >> 33) % n);
    };
    std::string text;
    while (text.size() < size) {
        std::string line(4 * next(4), ' ');
        line += std::string("int ") + kWords[next(18)] + "_" + std::to_string(next(99)) + " = " +
                kWords[next(18)] + "(" + kWords[next(18)] + ", " + std::to_string(next(999)) + ");";
        const size_t want = 40 + next(31);
        if (line.size() + 8 <= want) {
            line += " /* ";
            while (line.size() + 3 < want) line += std::string(kWords[next(18)]) + " ";
            line = line.substr(0, want - 3) + " */";
        }
        text += line + "\r\n";
    }
    text.resize(size - 2);
    return text + "\r\n";
}

// The program on an 80x25 in-memory terminal, one editor window on the text, as started by
// "kdxedit . NUL FILE NUL Y".
class Session {
  public:
    Session() {
        char dir[] = "/tmp/kdx_benchXXXXXX";
        if (mkdtemp(dir) == nullptr) std::abort();
        dir_ = dir;
        path_ = dir_ + "/bench.txt";
        const std::string text = CLikeText(60000);
        FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fclose(file) != 0) {
            std::abort();
        }
        terminal_ = std::make_unique<term::MemoryTerminal>(term::ScreenSize{80, 25});
        app_ = std::make_unique<EditorApp>(
            *terminal_, std::vector<std::string>{dir_ + "/", "NUL", path_, "NUL", "Y"});
        app_->PumpEvents();
    }
    ~Session() {
        app_.reset();
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }

    // Handles one key and shows the result; answers the bytes written.
    uint64_t Step(uint16_t key, uint8_t shiftState = 0) {
        const uint64_t before = terminal_->TotalBytes();
        terminal_->PushKey(key, shiftState);
        app_->PumpEvents();
        return terminal_->TotalBytes() - before;
    }
    // Types one byte as the terminal would report it.
    uint64_t Type(char ch) {
        const term::InputEvent key = term::ByteKey(static_cast<uint8_t>(ch), 0);
        return Step(key.keyCode, key.shiftState);
    }

  private:
    std::string dir_;
    std::string path_;
    std::unique_ptr<term::MemoryTerminal> terminal_;
    std::unique_ptr<EditorApp> app_;
};

// One iteration: `count` presses of `forward`, then as many of `back` (the cursor ends where it
// began). With a window of 21 text rows, 20 of 100 Down steps only move the cursor and the
// others scroll the text by a line.
void RunSteps(benchmark::State& state, uint16_t forward, uint16_t back, int count) {
    Session session;
    uint64_t bytes = 0;
    uint64_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) bytes += session.Step(forward);
        for (int i = 0; i < count; ++i) bytes += session.Step(back);
        steps += 2 * static_cast<uint64_t>(count);
    }
    state.counters["bytes_per_step"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(steps));
    state.SetItemsProcessed(static_cast<int64_t>(steps));
}

void BM_CursorDownUpBytes(benchmark::State& state) {
    RunSteps(state, kbDown, kbUp, 100);
}
BENCHMARK(BM_CursorDownUpBytes)->Unit(benchmark::kMillisecond);

void BM_PageDownUpBytes(benchmark::State& state) {
    RunSteps(state, kbPgDn, kbPgUp, 30);
}
BENCHMARK(BM_PageDownUpBytes)->Unit(benchmark::kMillisecond);

// Bytes of one step that scrolls the window by a line, down and up, in the middle of the text.
void BM_ScrollOneLineBytes(benchmark::State& state) {
    Session session;
    for (int i = 0; i < 100; ++i) session.Step(kbDown);  // the cursor on the last row
    uint64_t bytes = 0;
    uint64_t steps = 0;
    for (auto _ : state) {
        bytes += session.Step(kbDown);
        for (int i = 0; i < 20; ++i) session.Step(kbUp);  // to the first row
        bytes += session.Step(kbUp);
        for (int i = 0; i < 20; ++i) session.Step(kbDown);  // back to the last row
        steps += 2;
    }
    state.counters["bytes_per_line"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(steps));
}
BENCHMARK(BM_ScrollOneLineBytes)->Unit(benchmark::kMillisecond);

// Words and digits, a space after each, an Enter after every 60 characters: `count` characters
// in all (the Enters not counted), as the harness types them.
std::string TypedText(size_t count) {
    static const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "count", "index",
                                         "value", "buffer", "line", "print", "total", "size"};
    std::string text;
    size_t typed = 0;
    unsigned k = 7;
    while (typed < count) {
        std::string line;
        while (line.size() < 60) {
            k = k * 1103515245u + 12345u;
            line += std::string(kWords[(k >> 16) % 12]) + std::to_string((k >> 8) % 10) + " ";
        }
        line = line.substr(0, std::min<size_t>(60, count - typed));
        typed += line.size();
        text += line;
        if (typed < count) text += '\r';
    }
    return text;
}

// Typing 240 characters at the end of the text (Ctrl+Q C first): bytes per key, and the CPU of
// one key in-process.
void BM_TypingAtTheEnd(benchmark::State& state) {
    const std::string text = TypedText(240);
    uint64_t bytes = 0;
    uint64_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        session->Step(kbCtrlQ, kbCtrlShift);
        session->Type('c');
        state.ResumeTiming();
        for (char ch : text) bytes += session->Type(ch);
        keys += text.size();
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_key"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(keys));
    state.SetItemsProcessed(static_cast<int64_t>(keys));
}
BENCHMARK(BM_TypingAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace

// Benchmarks of the views framework (kdx_framework): moving a window over a desktop of nine
// windows and showing the result, and the cost of one idle wake-up of the event loop.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/platform/frame_encoder.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"

namespace {

// An 80x25 application with nine overlapping, cascaded windows.
struct NineWindows {
    NineWindows() : terminal(term::ScreenSize{80, 25}), app(terminal) {
        for (int i = 0; i < 9; ++i) {
            auto w = std::make_unique<TWindow>(TRect(0, 0, 40, 12), "Window",
                                               static_cast<int16_t>(i + 1));
            w->Options |= ofTileable;
            TProgram::Desktop->Insert(std::move(w));
        }
        TProgram::Desktop->Cascade(TRect(0, 0, 60, 20));
        app.PumpEvents();
        front = static_cast<TWindow*>(TProgram::Desktop->First());
    }
    term::MemoryTerminal terminal;
    TApplication app;
    TWindow* front = nullptr;
};

// Moves the front window one cell right and back, and shows each step through the real frame
// encoder: the time is the views' work plus the diff and encoding of one frame.
void BM_MoveWindowOneCellAndFlush(benchmark::State& state) {
    NineWindows setup;
    term::FrameEncoder encoder(term::ColorMode::Ansi16);
    std::string out;
    encoder.Encode(setup.app.Screen(), term::CursorState{}, out);
    int step = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        setup.front->MoveTo(setup.front->Origin.x + step, setup.front->Origin.y);
        step = -step;
        setup.app.Flush();
        out.clear();
        bytes = encoder.Encode(setup.app.Screen(), term::CursorState{}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["changed_cells"] = setup.terminal.LastChangedCells();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MoveWindowOneCellAndFlush)->Unit(benchmark::kMicrosecond);

// Counts idle turns while the loop sits for ten seconds of the in-memory clock with no input,
// and quits after that.
class IdleApp : public TApplication {
  public:
    explicit IdleApp(term::MemoryTerminal& terminal)
        : TApplication(terminal), terminal_(terminal) {}
    void Idle() override {
        TApplication::Idle();
        ++wakeUps;
        if (terminal_.NowMs() >= startMs + 10000) {
            TEvent quit;
            quit.What = evCommand;
            quit.Message.Command = cmQuit;
            PutEvent(quit);
        }
    }
    int64_t startMs = 0;
    int wakeUps = 0;

  private:
    term::MemoryTerminal& terminal_;
};

// One iteration: ten seconds of idling. The time measured is the CPU the loop spends on them.
void BM_IdleTenSeconds(benchmark::State& state) {
    term::MemoryTerminal terminal(term::ScreenSize{80, 25});
    IdleApp app(terminal);
    for (int i = 0; i < 9; ++i) {
        TProgram::Desktop->Make<TWindow>(TRect(i, i, 40 + i, 12 + i), "W", 1);
    }
    int wakeUps = 0;
    for (auto _ : state) {
        app.startMs = terminal.NowMs();
        app.wakeUps = 0;
        app.EndState = 0;
        app.Run();
        wakeUps = app.wakeUps;
    }
    state.counters["wake_ups_per_10s"] = wakeUps;
    state.counters["presents"] = terminal.PresentCount();
}
BENCHMARK(BM_IdleTenSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

// Benchmarks of the editor (kdx_editor): typing into a large text with the batched flush to an
// in-memory screen, moving the cursor through a whole text line by line, and drawing a large view.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/editor_view.h"
#include "editor/position_indicator.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"

namespace {

// Source-like text of about length bytes: indented lines of varying width, some with tabs.
std::string MakeText(size_t length) {
    static const char* const words[] = {"int", "value",  "=",         "count", "+",    "1;", "if",
                                        "(x)", "return", "buffer[i]", "//",    "note", "\t"};
    std::string text;
    unsigned seed = 12345;
    while (text.size() < length) {
        std::string line((seed >> 3) % 3 * 4, ' ');
        int n = 2 + static_cast<int>((seed >> 5) % 9);
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            line += words[(seed >> 16) % 13];
            line += ' ';
        }
        text += line + "\r\n";
    }
    text.resize(length);
    return text;
}

// Counts whole-view redraws.
class CountingEditor : public EditorView {
  public:
    using EditorView::EditorView;
    void Draw() override {
        ++Draws;
        EditorView::Draw();
    }
    long Draws = 0;
};

// An application on an in-memory terminal with one editor window filling the desktop.
struct Fixture {
    explicit Fixture(term::ScreenSize size, const std::string& text, bool tall = false)
        : terminal(size), app(std::make_unique<TApplication>(terminal)) {
        if (tall) app->SetScreenMode(static_cast<uint16_t>(TProgram::ScreenMode | smFont8x8));
        TRect r = TProgram::Desktop->GetExtent();
        auto* window = TProgram::Desktop->Make<TWindow>(r, "Bench", 1);
        int w = r.b.x, h = r.b.y;
        auto* hbar = window->Make<TScrollBar>(TRect(18, h - 1, w - 2, h));
        auto* vbar = window->Make<TScrollBar>(TRect(w - 1, 1, w, h - 1));
        indicator = window->Make<PositionIndicator>(TRect(2, h - 1, 16, h));
        editor = window->Make<CountingEditor>(TRect(1, 1, w - 1, h - 1), hbar, vbar, indicator,
                                              kMaxBufferSize);
        Load(text);
        app->Flush();
    }
    void Load(const std::string& text) {
        std::memcpy(editor->Chars + editor->BufferSize - text.size(), text.data(), text.size());
        editor->ResetText(static_cast<uint16_t>(text.size()));
    }
    void Command(uint16_t command) {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        editor->HandleEvent(event);
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
    CountingEditor* editor = nullptr;
    PositionIndicator* indicator = nullptr;
};

// One typed character: the key event through the editor, then one flush of the screen.
void BM_TypeCharIn64000ByteText(benchmark::State& state) {
    const std::string text = MakeText(64000);
    Fixture f(term::ScreenSize{80, 25}, text);
    uint16_t middle = f.editor->LineStartOf(32000);
    f.editor->SelectRange(middle, middle, false);
    long typed = 0, changedCells = 0, frames = 0;
    long drawsBefore = f.editor->Draws;
    long whole = 0;
    for (auto _ : state) {
        // Forty characters a line, then the next line: the view never has to scroll.
        if (typed % 40 == 0) {
            state.PauseTiming();
            whole += f.editor->Draws - drawsBefore;
            f.Load(text);
            f.editor->SelectRange(middle, middle, false);
            f.editor->ScrollToCursor(true);
            f.app->Flush();
            drawsBefore = f.editor->Draws;
            state.ResumeTiming();
        }
        TEvent event;
        event.What = evKeyDown;
        event.KeyDown.KeyCode = 0x2D78;  // x
        f.editor->HandleEvent(event);
        f.app->Flush();
        ++typed;
        changedCells += f.terminal.LastChangedCells();
        ++frames;
    }
    state.counters["changed_cells_per_frame"] =
        benchmark::Counter(static_cast<double>(changedCells) / static_cast<double>(frames));
    whole += f.editor->Draws - drawsBefore;
    state.counters["whole_view_redraws"] = benchmark::Counter(static_cast<double>(whole));
    state.SetItemsProcessed(typed);
}
BENCHMARK(BM_TypeCharIn64000ByteText);

// From the start of a 65,520-byte text to its end, one line down at a time, with the view
// following the cursor (the screen is composed each step and presented once at the end).
// Arg 0: source-like lines (about 32 bytes); otherwise lines of that many bytes with CR LF.
void BM_CursorDownThroughWholeText(benchmark::State& state) {
    std::string text = MakeText(kMaxBufferSize);
    if (state.range(0) > 0) {
        std::string line(static_cast<size_t>(state.range(0) - 2), 'x');
        text.clear();
        while (text.size() < kMaxBufferSize) text += line + "\r\n";
        text.resize(kMaxBufferSize);
    }
    Fixture f(term::ScreenSize{80, 25}, text);
    long steps = 0;
    for (auto _ : state) {
        f.Command(cmGoTextStart);
        while (f.editor->CursorOfs != f.editor->TextLen) {
            f.Command(cmGoLineDown);
            ++steps;
        }
        f.app->Flush();
    }
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CursorDownThroughWholeText)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// Drawing every row of a 200x60 view in the middle of a large text.
void BM_Draw200x60(benchmark::State& state) {
    Fixture f(term::ScreenSize{202, 64}, MakeText(60000), true);
    if (f.editor->Size.x != 200 || f.editor->Size.y != 60) {
        state.SkipWithError("the view is not 200x60");
        return;
    }
    uint16_t middle = f.editor->LineStartOf(30000);
    f.editor->SelectRange(middle, static_cast<uint16_t>(middle + 700), false);
    f.editor->ScrollToCursor(true);
    for (auto _ : state) {
        f.editor->Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw200x60)->Unit(benchmark::kMicrosecond);

}  // namespace

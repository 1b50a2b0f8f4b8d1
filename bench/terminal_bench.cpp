// Benchmarks of the terminal driver (kdx_platform): diffing and encoding a 200x60 frame, and
// decoding terminal input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/platform/frame_encoder.h"
#include "framework/platform/input_decoder.h"

namespace {

using term::Cell;
using term::CursorState;
using term::FrameEncoder;
using term::ScreenBuffer;
using term::ScreenSize;

constexpr ScreenSize kSize{200, 60};

// A screen that looks like the editor's: a shaded desktop, a framed window of text, a menu bar
// and a status line, with a variant that differs in every cell.
ScreenBuffer MakeScreen(int variant) {
    ScreenBuffer screen(kSize);
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            Cell cell{0xB1, 0x71};
            if (y == 0 || y == kSize.height - 1) {
                cell = Cell{static_cast<uint8_t>("File Edit Search Window "[x % 24]), 0x70};
            } else if (x >= 10 && x < 150 && y >= 3 && y < 50) {
                const bool border = x == 10 || x == 149 || y == 3 || y == 49;
                cell = border ? Cell{0xCD, 0x1F}
                              : Cell{static_cast<uint8_t>('a' + (x * 7 + y * 3) % 26), 0x1E};
            }
            if (variant) {
                cell.ch = static_cast<uint8_t>(cell.ch == 'z' ? 'a' : cell.ch + 1);
                cell.attr ^= 0x08;
            }
            screen.At(x, y) = cell;
        }
    }
    return screen;
}

void BM_EncodeUnchangedFrame(benchmark::State& state) {
    FrameEncoder encoder;
    const ScreenBuffer screen = MakeScreen(0);
    const CursorState cursor{20, 10, true, false};
    std::string out;
    encoder.Encode(screen, cursor, out);
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        bytes = encoder.Encode(screen, cursor, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeUnchangedFrame);

void BM_EncodeOneChangedCell(benchmark::State& state) {
    FrameEncoder encoder;
    ScreenBuffer screen = MakeScreen(0);
    const CursorState cursor;  // hidden, as while the menus are in use
    std::string out;
    encoder.Encode(screen, cursor, out);
    size_t bytes = 0;
    for (auto _ : state) {
        Cell& cell = screen.At(123, 45);
        cell.ch = cell.ch == 'x' ? 'y' : 'x';
        out.clear();
        bytes = encoder.Encode(screen, cursor, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeOneChangedCell);

void BM_EncodeEveryCellChanged(benchmark::State& state) {
    FrameEncoder encoder;
    const ScreenBuffer screens[2] = {MakeScreen(0), MakeScreen(1)};
    const CursorState cursor{20, 10, true, false};
    std::string out;
    encoder.Encode(screens[0], cursor, out);
    size_t bytes = 0;
    int which = 1;
    for (auto _ : state) {
        out.clear();
        bytes = encoder.Encode(screens[which], cursor, out);
        which ^= 1;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeEveryCellChanged);

// 1 MB of what a terminal sends: typing (ASCII and UTF-8), cursor and function keys with and
// without modifiers, Alt keys, control keys and SGR mouse reports (drags and wheel).
std::string MixedInput() {
    const char* const pieces[] = {
        "int main() { return 0; }",
        "\x1b[A",
        "\x1b[1;5C",
        "\x1b[15;2~",
        "\x1bOP",
        "caf\xc3\xa9 \xe2\x94\x82",
        "\x1b[<0;120;40M",
        "\x1b[<32;121;40M",
        "\x1b[<0;121;40m",
        "\x1b[<64;10;10M",
        "\x1bx",
        "\x0b\x02",
        "\r",
        "\x7f",
        "\x1b[3~",
        "\x1b[5;5~",
    };
    std::string input;
    size_t i = 0;
    while (input.size() < (1u << 20)) input += pieces[i++ % (sizeof pieces / sizeof pieces[0])];
    return input;
}

void BM_DecodeMixedInput(benchmark::State& state) {
    const std::string input = MixedInput();
    std::vector<term::InputEvent> events;
    events.reserve(input.size());
    term::InputDecoder decoder;
    for (auto _ : state) {
        events.clear();
        // Reads of 4 KiB, as the terminal's loop does them.
        for (size_t at = 0; at < input.size(); at += 4096) {
            decoder.Feed(std::string_view(input).substr(at, 4096), events);
        }
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(input.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeMixedInput);

}  // namespace

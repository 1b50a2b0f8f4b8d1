// The driver demo: runs the real terminal full screen and shows every key and mouse event as the
// decoder reports it (name, PC code, shift state), one line each, newest at the bottom. Ins
// toggles the cursor between insert (underline) and overwrite (block); F9 runs a shell (the
// terminal restored around it); Alt+X quits.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "framework/platform/cp437.h"
#include "framework/platform/event_source.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/key_names.h"
#include "framework/platform/posix_terminal.h"

namespace {

using term::InputEvent;
using term::InputKind;

// Screen attributes of the title row, the status row and the log rows.
constexpr uint8_t kTitleAttr = 0x70;
constexpr uint8_t kStatusAttr = 0x1F;
constexpr uint8_t kLogAttr = 0x07;

// UTF-8 text as code page 437 bytes (characters without a glyph become '?').
std::string ToCp437(const std::string& utf8) {
    // The sequence length comes from the lead byte alone, and each following byte adds its low six
    // bits. A sequence cut short at the end keeps the bits read so far.
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        for (int k = 1; k < length && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
        // Code points without a glyph become '?' through value_or.
        out += static_cast<char>(term::UnicodeToCp437(cp).value_or('?'));
        i += static_cast<size_t>(length);
    }
    return out;
}

// Drops the last character of the shift-state name; an empty name shows as "-".
std::string ShiftText(uint8_t shiftState) {
    std::string text = term::ShiftStateName(shiftState);
    if (text.empty()) return "-";
    text.pop_back();
    return text;
}

// For example, left and right held gives "LR", and no button gives "-".
std::string ButtonsText(uint8_t buttons) {
    std::string text;
    if (buttons & term::mbLeftButton) text += 'L';
    if (buttons & term::mbMiddleButton) text += 'M';
    if (buttons & term::mbRightButton) text += 'R';
    return text.empty() ? "-" : text;
}

std::string Describe(const InputEvent& event) {
    char code[16];
    // The key code as four hex digits with leading zeros, for example 001B.
    std::snprintf(code, sizeof code, "%04X", event.keyCode);
    const std::string where =
        std::string(" x=") + std::to_string(event.x) + " y=" + std::to_string(event.y);
    const std::string mouse =
        where + " buttons=" + ButtonsText(event.buttons) + " shift=" + ShiftText(event.shiftState);
    switch (event.kind) {
        case InputKind::Key:
            return std::string("key ") + term::KeyName(event.keyCode) + " code=" + code +
                   " shift=" + ShiftText(event.shiftState);
        case InputKind::MouseDown:
            return std::string("mouse down") + mouse + (event.doubleClick ? " double" : "");
        case InputKind::MouseUp:
            return std::string("mouse up") + mouse;
        case InputKind::MouseMove:
            return std::string("mouse move") + mouse;
        case InputKind::MouseWheel: {
            // A direction above 4, or 0, shows as "?".
            static const char* const kDirections[] = {"?", "up", "down", "left", "right"};
            return std::string("mouse wheel ") +
                   kDirections[event.keyCode <= 4 ? event.keyCode : 0] + mouse;
        }
        case InputKind::Paste:
            return "paste of " + std::to_string(event.text.size()) + " bytes";
        case InputKind::Resize:
            return std::string("resize ") + std::to_string(event.x) + "x" + std::to_string(event.y);
        case InputKind::Redraw:
            return "redraw";
        default:
            return std::string("event ") + std::to_string(static_cast<int>(event.kind));
    }
}

// Keeps the screen buffer, the log and the counters between redraws. Run draws the whole screen
// before every wait, so an event's line appears on the next pass.
class Demo {
  public:
    explicit Demo(term::PosixTerminal& terminal)
        : terminal_(terminal), source_(terminal), screen_(terminal.Size()) {}

    void Run() {
        for (;;) {
            Draw();
            InputEvent event;
            // Wake at the next full second for the clock; otherwise sleep until input.
            const int64_t deadline = (terminal_.NowMs() / 1000 + 1) * 1000;
            // Next returns false when the deadline passes with no event; the loop then only
            // redraws, which moves the clock on. For example, at 12345 ms the deadline is 13000.
            if (!source_.Next(event, deadline)) continue;
            if (event.kind == InputKind::Quit) return;
            if (event.kind == InputKind::Key && event.keyCode == kbAltX) return;
            // Automatic mouse repeats are only counted for the status row, so holding a button
            // does not flood the log.
            if (event.kind == InputKind::MouseAuto) {
                ++autoRepeats_;
                continue;
            }
            // The buffer takes the new size before the next Draw fills it.
            if (event.kind == InputKind::Resize) screen_.Resize(terminal_.Size());
            if (event.kind == InputKind::Redraw) terminal_.Invalidate();
            if (event.kind == InputKind::Key && event.keyCode == kbIns) overwrite_ = !overwrite_;
            // F9 is logged before the shell runs, and continue keeps it from being logged a second
            // time.
            if (event.kind == InputKind::Key && event.keyCode == kbF9) {
                Log(Describe(event));
                RunShell();
                Log("back from the shell");
                continue;
            }
            Log(Describe(event));
        }
    }

  private:
    // Leaves full-screen mode, runs $SHELL (or /bin/sh) until it exits, and comes back.
    void RunShell() {
        // Suspend and Resume bracket the shell, so it runs on the terminal in its normal mode.
        terminal_.Suspend();
        const char* shell = std::getenv("SHELL");
        if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
        std::fputs("Type exit to return to the key demo.\n", stdout);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            // A signal mask is inherited across fork and exec, so the child clears it to give the
            // shell every signal.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execl(shell, shell, static_cast<char*>(nullptr));
            // Reached only when execl fails; 127 is the usual shell status for a command that
            // cannot be run.
            _exit(127);
        }
        // A failed fork skips the wait and goes straight back to full screen.
        if (child > 0) {
            int status = 0;
            // waitpid is retried when a signal interrupts it, so Resume never runs while the shell
            // is still running.
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        terminal_.Resume();
    }

    // Lines are stored already converted, and only the newest 200 are kept.
    void Log(const std::string& line) {
        log_.push_back(ToCp437(line));
        while (log_.size() > 200) log_.pop_front();
    }

    // Fills the whole row: text past the width is cut off and the rest is padded with blanks. Rows
    // outside the screen are ignored.
    void Put(int y, const std::string& text, uint8_t attr) {
        if (y < 0 || y >= screen_.Height()) return;
        for (int x = 0; x < screen_.Width(); ++x) {
            const char ch = x < static_cast<int>(text.size()) ? text[static_cast<size_t>(x)] : ' ';
            screen_.At(x, y) = term::Cell{static_cast<uint8_t>(ch), attr};
        }
    }

    void Draw() {
        const std::tm now = terminal_.LocalTime();
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
        Put(0,
            std::string(" KDX key demo  pid ") + std::to_string(getpid()) +
                "  keys, mouse; Ins: cursor shape; F9: shell; Alt+X quits",
            kTitleAttr);
        const char* colors = terminal_.Colors() == term::ColorMode::TrueColor ? "24-bit"
                             : terminal_.Colors() == term::ColorMode::Ansi16  ? "16 colours"
                                                                              : "monochrome";
        // The status row ends in " >"; Draw finds that '>' again below to place the cursor.
        Put(1,
            std::string(" ") + std::to_string(screen_.Width()) + "x" +
                std::to_string(screen_.Height()) + "  " + colors + "  " +
                (overwrite_ ? "overwrite" : "insert") + "  auto repeats " +
                std::to_string(autoRepeats_) + "  " + clock + " >",
            kStatusAttr);
        const int first = 2;
        const int rows = screen_.Height() - first;
        // Shows the newest lines that fit. On 25 rows there are 23 log rows, so with 30 lines
        // start is 7. With fewer lines, the rows below them are blanked.
        const int start =
            static_cast<int>(log_.size()) > rows ? static_cast<int>(log_.size()) - rows : 0;
        for (int y = 0; y < rows; ++y) {
            const size_t index = static_cast<size_t>(start + y);
            Put(first + y, index < log_.size() ? std::string(" ") + log_[index] : "", kLogAttr);
        }
        int statusLength = 0;
        // If a narrow screen cuts off the '>', statusLength stops at the width.
        while (statusLength < screen_.Width() && screen_.At(statusLength, 1).ch != '>')
            ++statusLength;
        // The cursor sits two columns after the '>', so a '>' at column 50 puts it at 52.
        // overwrite_ chooses its shape.
        term::CursorState cursor{statusLength + 2, 1, true, overwrite_};
        terminal_.Present(screen_, cursor);
    }

    term::PosixTerminal& terminal_;
    term::EventSource source_;
    term::ScreenBuffer screen_;
    std::deque<std::string> log_;
    // Count of MouseAuto events, shown on the status row.
    int autoRepeats_ = 0;
    bool overwrite_ = false;
};

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<term::PosixTerminal> terminal = term::PosixTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "keydemo: %s\n", error.c_str());
        return 1;
    }
    Demo(*terminal).Run();
    // The quit signal is read before the terminal is destroyed, and raised only after reset has
    // restored the terminal.
    const int quitSignal = terminal->QuitSignal();
    terminal.reset();
    term::RaiseQuitSignal(quitSignal);
    return 0;
}

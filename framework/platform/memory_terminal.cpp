/*
 * Implements the in-memory test terminal. Present runs each frame through the real FrameEncoder,
 * replays the bytes on an EmulatedScreen, aborts on any mismatch and counts the cells that
 * changed. ReadInput drains a queue that the Push methods fill, and calls OnWait when the queue is
 * empty and a deadline lies ahead. The row readers render the emulated screen's cells as UTF-8
 * text or hex attributes.
 */
#include "framework/platform/memory_terminal.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "framework/platform/clipboard_sequence.h"
#include "framework/platform/cp437.h"

namespace term {

MemoryTerminal::MemoryTerminal(ScreenSize size, ColorMode colors)
    : size_(SaneSize(size.width, size.height)),
      colors_(colors),
      encoder_(colors),
      screen_(size_, colors) {
    // The encoder and the emulated screen must agree on back-colour erase, or the cells the
    // encoder erases would not match the screen's.
    SetBackColorErase(true);
}

void MemoryTerminal::SetBackColorErase(bool enabled) {
    encoder_.SetBackColorErase(enabled);
    screen_.SetBackColorErase(enabled);
}

void MemoryTerminal::Present(const ScreenBuffer& screen, const CursorState& cursor) {
    // A real terminal takes its new size before the program draws for it.
    if (screen.Size() != screen_.Cells().Size()) screen_.Resize(screen.Size());
    // The copy from before the frame is only used to count the cells the frame changed.
    before_ = screen_.Cells();
    bytes_.clear();
    encoder_.Encode(screen, cursor, bytes_);
    // Apply failing reports its own error; otherwise Differences compares with the frame and
    // cursor, and an empty answer means the bytes reproduced both exactly.
    std::string wrong =
        screen_.Apply(bytes_) ? screen_.Differences(screen, cursor) : screen_.Error();
    if (!wrong.empty()) {
        std::fprintf(stderr, "MemoryTerminal: frame %d: %s\n", presentCount_ + 1, wrong.c_str());
        std::abort();
    }
    cursor_ = screen_.Cursor();
    const ScreenBuffer& shown = screen_.Cells();
    int changed = 0;
    // A frame that cleared the screen counts every cell, for example 2000 on 80x25, even where a
    // cell ended up as it was.
    if (screen_.TakeCleared()) {
        changed = shown.Width() * shown.Height();
    } else {
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                if (before_.At(x, y) != shown.At(x, y)) ++changed;
            }
        }
    }
    lastChanged_ = changed;
    ++presentCount_;
    // Clipboard sequences set since the last frame count as sent only once a frame goes out, as on
    // the real terminal.
    for (std::string& sequence : clipboardPending_) clipboardSent_.push_back(std::move(sequence));
    clipboardPending_.clear();
}

bool MemoryTerminal::ReadInput(InputEvent& event, int64_t deadlineMs) {
    // With a deadline already reached, OnWait is not asked and an empty queue answers false.
    if (input_.empty() && deadlineMs > nowMs_) {
        const bool present = OnWait && OnWait();
        if (input_.empty()) {
            if (!present) {
                // Each empty wait adds to the count and answers Quit until input is pushed again.
                ++endOfInput_;
                event = InputEvent();
                event.kind = InputKind::Quit;
                return true;
            }
            // With no deadline the clock stays put and the answer is false.
            if (deadlineMs != kNoDeadline && deadlineMs > nowMs_) nowMs_ = deadlineMs;
            return false;
        }
    }
    if (input_.empty()) return false;
    event = input_.front();
    input_.pop_front();
    return true;
}

std::tm MemoryTerminal::LocalTime() const {
    // The milliseconds are truncated: nowMs_ 2500 adds 2 seconds.
    std::time_t t = wallEpoch_ + static_cast<std::time_t>(nowMs_ / 1000);
    std::tm result{};
    gmtime_r(&t, &result);
    return result;
}

void MemoryTerminal::Resume() {
    suspended_ = false;
    encoder_.Invalidate();
}

void MemoryTerminal::SetClipboard(std::string_view text) {
    clipboardPending_.push_back(ClipboardSequence(text));
}

ChildWait MemoryTerminal::WaitForChild(int pid) {
    // A queued Quit is left in the queue, so the program still reads it after this answer.
    if (std::any_of(input_.begin(), input_.end(),
                    [](const InputEvent& e) { return e.kind == InputKind::Quit; })) {
        return ChildWait::QuitRequested;
    }
    int status = 0;
    // Retries only on EINTR; any other failure of waitpid also answers Ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ChildWait::Ended;
}

void MemoryTerminal::PushKey(uint16_t keyCode, uint8_t shiftState) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.keyCode = keyCode;
    event.shiftState = shiftState;
    input_.push_back(event);
}

void MemoryTerminal::PushMouse(InputKind kind, int x, int y, uint8_t buttons, uint8_t shiftState) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    event.shiftState = shiftState;
    input_.push_back(event);
}

void MemoryTerminal::PushWheel(int x, int y, uint16_t direction, uint8_t shiftState) {
    InputEvent event;
    event.kind = InputKind::MouseWheel;
    event.keyCode = direction;
    event.x = x;
    event.y = y;
    event.shiftState = shiftState;
    input_.push_back(event);
}

void MemoryTerminal::PushPaste(std::string text) {
    InputEvent event;
    event.kind = InputKind::Paste;
    event.text = std::move(text);
    input_.push_back(std::move(event));
}

void MemoryTerminal::Resize(ScreenSize size) {
    // Only the reported size changes now; the emulated screen follows at the next Present.
    size_ = SaneSize(size.width, size.height);
    InputEvent event;
    event.kind = InputKind::Resize;
    event.x = size_.width;
    event.y = size_.height;
    input_.push_back(event);
}

std::string MemoryTerminal::RowText(int y) const {
    std::string text;
    const ScreenBuffer& shown = screen_.Cells();
    if (y < 0 || y >= shown.Height()) return text;
    const Cell* row = shown.Row(y);
    for (int x = 0; x < shown.Width(); ++x) text += Cp437ToUtf8(row[x].ch);
    return text;
}

std::vector<std::string> MemoryTerminal::Text() const {
    std::vector<std::string> rows;
    for (int y = 0; y < Screen().Height(); ++y) rows.push_back(RowText(y));
    return rows;
}

std::string MemoryTerminal::RowAttrs(int y) const {
    std::string attrs;
    const ScreenBuffer& shown = screen_.Cells();
    if (y < 0 || y >= shown.Height()) return attrs;
    const Cell* row = shown.Row(y);
    char hex[4];
    for (int x = 0; x < shown.Width(); ++x) {
        std::snprintf(hex, sizeof hex, "%02X", row[x].attr);
        if (x > 0) attrs += ' ';
        attrs += hex;
    }
    return attrs;
}

}  // namespace term

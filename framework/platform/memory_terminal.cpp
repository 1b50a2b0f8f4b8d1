#include "framework/platform/memory_terminal.h"

#include <cstdio>

#include "framework/platform/cp437.h"

namespace term {

MemoryTerminal::MemoryTerminal(ScreenSize size, ColorMode colors)
    : size_(SaneSize(size.width, size.height)), colors_(colors), shown_(size_) {}

void MemoryTerminal::Present(const ScreenBuffer& screen, const CursorState& cursor) {
    if (screen.Size() != shown_.Size()) {
        shown_.Resize(screen.Size());
        invalidated_ = true;
    }
    int changed = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            if (invalidated_ || shown_.At(x, y) != screen.At(x, y)) ++changed;
        }
    }
    shown_ = screen;
    cursor_ = cursor;
    invalidated_ = false;
    lastChanged_ = changed;
    ++presentCount_;
}

bool MemoryTerminal::ReadInput(InputEvent& event, int64_t deadlineMs) {
    if (input_.empty() && deadlineMs > nowMs_) {
        const bool present = OnWait && OnWait();
        if (input_.empty()) {
            if (!present) {
                ++endOfInput_;
                event = InputEvent();
                event.kind = InputKind::Quit;
                return true;
            }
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
    std::time_t t = wallEpoch_ + static_cast<std::time_t>(nowMs_ / 1000);
    std::tm result{};
    gmtime_r(&t, &result);
    return result;
}

void MemoryTerminal::Resume() {
    suspended_ = false;
    invalidated_ = true;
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

void MemoryTerminal::Resize(ScreenSize size) {
    size_ = SaneSize(size.width, size.height);
    InputEvent event;
    event.kind = InputKind::Resize;
    event.x = size_.width;
    event.y = size_.height;
    input_.push_back(event);
}

std::string MemoryTerminal::RowText(int y) const {
    std::string text;
    if (y < 0 || y >= shown_.Height()) return text;
    const Cell* row = shown_.Row(y);
    for (int x = 0; x < shown_.Width(); ++x) text += Cp437ToUtf8(row[x].ch);
    return text;
}

std::vector<std::string> MemoryTerminal::Text() const {
    std::vector<std::string> rows;
    for (int y = 0; y < shown_.Height(); ++y) rows.push_back(RowText(y));
    return rows;
}

std::string MemoryTerminal::RowAttrs(int y) const {
    std::string attrs;
    if (y < 0 || y >= shown_.Height()) return attrs;
    const Cell* row = shown_.Row(y);
    char hex[4];
    for (int x = 0; x < shown_.Width(); ++x) {
        std::snprintf(hex, sizeof hex, "%02X", row[x].attr);
        if (x > 0) attrs += ' ';
        attrs += hex;
    }
    return attrs;
}

}  // namespace term

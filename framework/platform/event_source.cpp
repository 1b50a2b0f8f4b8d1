/*
 * Wraps a Terminal. Next reads one raw event and passes it to Cook, which changes only mouse
 * events: it swaps buttons under MouseReverse, records the held buttons and the last position, and
 * marks double clicks. While a button is held, Next also makes MouseAuto events on the timer in
 * nextAutoMs_, which Cook sets on a press and stops when every button is up. Both must see every
 * event, or the held buttons and the timer go stale.
 */
#include "framework/platform/event_source.h"

#include <algorithm>

// Counted in ticks of kTickMs, so 8 allows 8 * 55 = 440 ms between the two presses.
uint16_t DoubleDelay = 8;
bool MouseReverse = false;

namespace term {
namespace {

bool IsMouse(InputKind kind) {
    return kind == InputKind::MouseDown || kind == InputKind::MouseUp ||
           kind == InputKind::MouseMove || kind == InputKind::MouseWheel;
}

uint8_t SwapLeftRight(uint8_t buttons) {
    uint8_t swapped = buttons & ~(mbLeftButton | mbRightButton);
    if (buttons & mbLeftButton) swapped |= mbRightButton;
    if (buttons & mbRightButton) swapped |= mbLeftButton;
    return swapped;
}

}  // namespace

bool EventSource::Next(InputEvent& event, int64_t deadlineMs) {
    for (;;) {
        // Waits until the deadline or, while a button is held, until the next automatic repeat,
        // whichever comes first.
        int64_t wait = std::min(deadlineMs, buttons_ ? nextAutoMs_ : kNoDeadline);
        if (terminal_.ReadInput(event, wait)) {
            Cook(event);
            return true;
        }
        int64_t now = terminal_.NowMs();
        // The repeat is due: it goes out at the last position seen, and the next one follows 55 ms
        // later.
        if (buttons_ && now >= nextAutoMs_) {
            event = InputEvent{};
            event.kind = InputKind::MouseAuto;
            event.buttons = buttons_;
            event.x = mouseX_;
            event.y = mouseY_;
            nextAutoMs_ = now + kAutoRepeatNextMs;
            return true;
        }
        if (now >= deadlineMs) return false;
        // A terminal that answered early without input (a signal it handled itself): wait again.
        if (wait == kNoDeadline) return false;
    }
}

void EventSource::Cook(InputEvent& event) {
    if (!IsMouse(event.kind)) return;
    if (MouseReverse) event.buttons = SwapLeftRight(event.buttons);
    mouseX_ = event.x;
    mouseY_ = event.y;
    int64_t now = terminal_.NowMs();
    switch (event.kind) {
        case InputKind::MouseDown: {
            // Takes the buttons newly pressed. When a report adds none, the whole held set counts
            // as pressed.
            uint8_t pressed = event.buttons & ~buttons_;
            if (pressed == 0) pressed = event.buttons;
            // It is a double click when the same buttons are pressed at the same cell within
            // DoubleDelay ticks of the previous press.
            event.doubleClick = hadPress_ && pressed == lastPressButtons_ &&
                                event.x == lastPressX_ && event.y == lastPressY_ &&
                                now - lastPressMs_ <= int64_t{DoubleDelay} * kTickMs;
            hadPress_ = true;
            lastPressButtons_ = pressed;
            lastPressX_ = event.x;
            lastPressY_ = event.y;
            lastPressMs_ = now;
            buttons_ = event.buttons;
            // The first automatic repeat comes 400 ms after a press.
            nextAutoMs_ = now + kAutoRepeatFirstMs;
            break;
        }
        case InputKind::MouseUp:
            buttons_ = event.buttons;
            // Releasing the last button stops the repeats.
            if (!buttons_) nextAutoMs_ = kNoDeadline;
            break;
        case InputKind::MouseMove:
            buttons_ = event.buttons;
            if (!buttons_) nextAutoMs_ = kNoDeadline;
            break;
        default:
            break;
    }
}

}  // namespace term

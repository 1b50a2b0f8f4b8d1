// Turns a terminal's raw input into the program's events: swaps the mouse buttons when asked,
// marks double clicks and produces automatic-repeat events while a button is held.
#pragma once

#include <cstdint>

#include "framework/platform/terminal.h"

// Mouse settings that the program may change for the run.
// DoubleDelay: the longest time between two presses of a double click, in ticks of 1/18.2 s.
extern uint16_t DoubleDelay;
// MouseReverse: the left and right buttons are swapped before anything else sees an event.
extern bool MouseReverse;

namespace term {

inline constexpr int64_t kTickMs = 55;              // one tick of the PC timer, 1/18.2 s
inline constexpr int64_t kAutoRepeatFirstMs = 400;  // first automatic repeat after a press
inline constexpr int64_t kAutoRepeatNextMs = 55;    // the following ones

class EventSource {
  public:
    explicit EventSource(Terminal& terminal) : terminal_(terminal) {}

    // The next event, or false once the monotonic clock reaches deadlineMs with none.
    // Sleeps in the terminal's wait; wakes early only for automatic mouse repeats.
    bool Next(InputEvent& event, int64_t deadlineMs);

    // The buttons held now and where the mouse was last seen.
    uint8_t Buttons() const { return buttons_; }
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }

    Terminal& GetTerminal() { return terminal_; }

  private:
    void Cook(InputEvent& event);

    Terminal& terminal_;
    uint8_t buttons_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool hadPress_ = false;
    uint8_t lastPressButtons_ = 0;
    int lastPressX_ = 0;
    int lastPressY_ = 0;
    int64_t lastPressMs_ = 0;
    int64_t nextAutoMs_ = kNoDeadline;
};

}  // namespace term

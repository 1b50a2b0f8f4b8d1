// Input as the program sees it: PC key codes and mouse events with the BIOS shift state.
#pragma once

#include <cstdint>
#include <string>

namespace term {

// Shift-state bits, as the PC BIOS keeps them. Either Shift counts as "Shift held".
inline constexpr uint8_t kbRightShift = 0x01;
inline constexpr uint8_t kbLeftShift = 0x02;
inline constexpr uint8_t kbCtrlShift = 0x04;
inline constexpr uint8_t kbAltShift = 0x08;
inline constexpr uint8_t kbShift = kbRightShift | kbLeftShift;

// Mouse button bits.
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

// Wheel directions (InputEvent::keyCode of a MouseWheel event).
inline constexpr uint16_t kWheelUp = 1;
inline constexpr uint16_t kWheelDown = 2;
inline constexpr uint16_t kWheelLeft = 3;
inline constexpr uint16_t kWheelRight = 4;

enum class InputKind : uint8_t {
    None,
    Key,         // keyCode, shiftState
    MouseDown,   // buttons (the button pressed, plus any still held), x, y, shiftState, doubleClick
    MouseUp,     // buttons still held after the release
    MouseMove,   // buttons held while moving
    MouseAuto,   // automatic repeat while a button is held and the mouse is still
    MouseWheel,  // wheel: keyCode kWheelUp, kWheelDown, kWheelLeft or kWheelRight
    Resize,      // the terminal has a new size: x = width, y = height
    Redraw,      // the screen's contents were lost (resume after a stop): repaint everything
    Quit,        // SIGTERM, SIGHUP, SIGINT or SIGQUIT: shut down in order
    Paste,       // a bracketed paste, whole: text
};

struct InputEvent {
    InputKind kind = InputKind::None;
    uint16_t keyCode = 0;  // PC key code: scan code in the high byte, character in the low byte
    uint8_t shiftState = 0;
    uint8_t buttons = 0;
    bool doubleClick = false;
    int x = 0;  // 0-based cell
    int y = 0;
    // Paste: the pasted characters in code page 437, line ends (CR, LF, CR LF) as they came.
    std::string text;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace term

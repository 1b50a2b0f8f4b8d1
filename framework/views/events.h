// Events as views receive them: mouse, keyboard, commands and broadcasts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "framework/platform/input_event.h"
#include "framework/platform/key_codes.h"
#include "framework/views/geometry.h"

// Event classes.
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evMouseWheel = 0x0020;  // Mouse.Wheel: kWheelUp ... kWheelRight
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evPaste = 0x0040;  // Paste: text pasted into the terminal, whole
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

// Event masks.
inline constexpr uint16_t evMouse = 0x002F;
inline constexpr uint16_t evKeyboard = 0x0010;
inline constexpr uint16_t evMessage = 0xFF00;

// Routing: positional events go to the view under the mouse, focused events along the chain of
// selected views. The wheel is positional but no button press: views that take it ask for
// evMouseWheel in their event mask, and code that waits for presses, releases or drags never
// sees it.
inline constexpr uint16_t kPositionalEvents = evMouse;
inline constexpr uint16_t kFocusedEvents = evKeyboard | evPaste | evCommand;

// Mouse buttons and shift bits come from the terminal layer.
using term::kbAltShift;
using term::kbCtrlShift;
using term::kbLeftShift;
using term::kbRightShift;
using term::kbShift;
using term::kWheelDown;
using term::kWheelLeft;
using term::kWheelRight;
using term::kWheelUp;
using term::mbLeftButton;
using term::mbMiddleButton;
using term::mbRightButton;

// How far one notch of the wheel scrolls: three lines, or three columns sideways.
inline constexpr int kWheelLines = 3;

struct MouseEventType {
    TPoint Where;     // screen coordinates
    uint8_t Buttons;  // mbLeftButton, mbRightButton, mbMiddleButton
    bool DoubleClick;
    uint8_t ShiftState;
    uint8_t Wheel;  // evMouseWheel: kWheelUp, kWheelDown, kWheelLeft or kWheelRight
};

// The text of a paste, in code page 437 with its line ends as they came. It belongs to the
// program and stays valid until the next paste is read from the terminal: a view that may wait
// for input (a message, a dialog) before it is done with the text copies it first.
struct PasteEvent {
    const char* Text;
    uint32_t Length;

    std::string_view View() const { return std::string_view(Text, Length); }
};

struct KeyDownEvent {
    uint16_t KeyCode;  // scan code in the high byte, character in the low byte
    uint8_t ShiftState;

    uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
    uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
};

struct MessageEvent {
    uint16_t Command;
    // The information field: a pointer, or a number written and read through the same member.
    union {
        void* InfoPtr;
        int32_t InfoLong;
        uint16_t InfoWord;
        int16_t InfoInt;
        uint8_t InfoByte;
        char InfoChar;
    };
};

// Invariant: only the member that matches What is meaningful. A new event is all zero.
struct TEvent {
    uint16_t What = evNothing;
    union {
        MouseEventType Mouse;
        KeyDownEvent KeyDown;
        PasteEvent Paste;
        MessageEvent Message;
    };

    TEvent() { std::memset(static_cast<void*>(this), 0, sizeof(TEvent)); }
};

// How far a wheel event scrolls, in lines (y) or columns (x): up and left negative. Shift turns
// the wheel sideways.
TPoint WheelDelta(const MouseEventType& mouse);

// The character of an Alt+letter or Alt+digit key, or 0.
char GetAltChar(uint16_t keyCode);
// The Alt key code of a letter or digit, or 0.
uint16_t GetAltCode(char c);
// The character of a Ctrl+letter key code ('A' for Ctrl+A), or 0.
char GetCtrlChar(uint16_t keyCode);
// The key code of Ctrl+letter, or 0.
uint16_t GetCtrlCode(char c);
// Maps the WordStar Ctrl keys (Ctrl+S/D/E/X/A/F/G/V/R/C/H) to the arrows and editing keys,
// as the framework's controls accept them; other codes come back unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);

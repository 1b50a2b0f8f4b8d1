// Translation of what a terminal reports for a key (a byte, a named key and a modifier set) into
// the PC key code and BIOS shift state the program's tables use. The input decoder parses the
// bytes; this file only knows keys.
#pragma once

#include <cstdint>

#include "framework/platform/input_event.h"

namespace term {

// Modifier bits as terminals send them (xterm's parameter minus one).
inline constexpr uint8_t kModShift = 1;
inline constexpr uint8_t kModAlt = 2;
inline constexpr uint8_t kModCtrl = 4;

// The shift-state bits of a modifier set. Terminals do not tell left from right Shift; a
// reported Shift is the left one.
uint8_t ShiftStateOf(uint8_t mods);

// The PC scan code of the US key that types an ASCII character (0 when none).
uint8_t ScanCodeOfChar(uint8_t ch);

// A key event for a named key (kbUp, kbF1, kbIns, kbTab, kbEnter, kbBack, kbEsc, kbSpace...)
// with modifiers: the BIOS code of the combination when the PC keyboard has one (Shift+F5,
// Ctrl+Left, Shift+Del, Alt+Backspace...), otherwise the plain key; the modifiers always travel
// in the shift state.
InputEvent NamedKey(uint16_t key, uint8_t mods);

// A key event for one byte typed on its own: control codes become Ctrl+letter and the named
// keys (0D Enter, 09 Tab, 7F and 08 Backspace); printable ASCII carries its scan code; bytes
// 0x80-0xFF are code page 437 characters with no scan code. With kModAlt (the byte came after
// ESC) letters, digits and punctuation give their Alt+key codes.
InputEvent ByteKey(uint8_t byte, uint8_t mods);

// A key reported by its Unicode code point with modifiers (xterm's modifyOtherKeys and the
// kitty keyboard protocol). Answers a None event for keys the program cannot represent.
InputEvent CodePointKey(uint32_t codePoint, uint8_t mods);

}  // namespace term

// Readable names of key codes and shift states ("Ctrl+K", "Shift+F5", "'a'"), for the key demo,
// test messages and logs.
#pragma once

#include <cstdint>
#include <string>

namespace term {

// The name of a PC key code: the named keys and combinations of key_codes.h, a typed character
// in quotes (code page 437 glyph as UTF-8), otherwise the code in hex.
std::string KeyName(uint16_t keyCode);

// The shift state as "Shift+Ctrl+Alt+" (empty when none is held).
std::string ShiftStateName(uint8_t shiftState);

}  // namespace term

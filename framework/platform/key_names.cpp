/*
 * Turns key codes and shift states into readable text. KeyName tries the table of named keys
 * first. When the character byte is zero, it decodes function keys and Alt combinations from the
 * scan code. It then tries Ctrl+letter, then a quoted code page 437 glyph, and falls back to four
 * hex digits.
 */
#include "framework/platform/key_names.h"

#include <cstdio>

#include "framework/platform/cp437.h"
#include "framework/platform/input_event.h"
#include "framework/platform/key_codes.h"

namespace term {
namespace {

struct NamedCode {
    uint16_t code;
    const char* name;
};

// clang-format off
constexpr NamedCode kNames[] = {
    {kbEsc, "Esc"},           {kbBack, "Backspace"},     {kbCtrlBack, "Ctrl+Backspace"},
    {kbTab, "Tab"},           {kbShiftTab, "Shift+Tab"}, {kbEnter, "Enter"},
    {kbCtrlEnter, "Ctrl+Enter"}, {kbSpace, "Space"},     {kbAltSpace, "Alt+Space"},
    {kbAltBack, "Alt+Backspace"}, {kbCtrlIns, "Ctrl+Ins"}, {kbShiftIns, "Shift+Ins"},
    {kbCtrlDel, "Ctrl+Del"},  {kbShiftDel, "Shift+Del"}, {kbHome, "Home"},
    {kbUp, "Up"},             {kbPgUp, "PgUp"},          {kbLeft, "Left"},
    {kbRight, "Right"},       {kbEnd, "End"},            {kbDown, "Down"},
    {kbPgDn, "PgDn"},         {kbIns, "Ins"},            {kbDel, "Del"},
    {kbCtrlLeft, "Ctrl+Left"}, {kbCtrlRight, "Ctrl+Right"}, {kbCtrlEnd, "Ctrl+End"},
    {kbCtrlPgDn, "Ctrl+PgDn"}, {kbCtrlHome, "Ctrl+Home"}, {kbCtrlPgUp, "Ctrl+PgUp"},
    {kbF11, "F11"},           {kbF12, "F12"},            {kbShiftF11, "Shift+F11"},
    {kbShiftF12, "Shift+F12"}, {kbCtrlF11, "Ctrl+F11"},  {kbCtrlF12, "Ctrl+F12"},
    {kbAltF11, "Alt+F11"},    {kbAltF12, "Alt+F12"},     {0x0300, "Ctrl+@"},
    {0x2B1C, "Ctrl+\\"},      {0x1B1D, "Ctrl+]"},        {0x071E, "Ctrl+^"},
    {0x0C1F, "Ctrl+_"},
};

// clang-format on

std::string Hex(uint16_t code) {
    char text[8];
    // Four hex digits and the terminator fit easily, since a uint16_t never needs more than four.
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

}  // namespace

std::string KeyName(uint16_t keyCode) {
    // Searching the table first lets its exact names take precedence over the generic rules below.
    for (const NamedCode& named : kNames) {
        if (named.code == keyCode) return named.name;
    }
    const uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
    const uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
    if (ch == 0) {
        // Each function-key bank is ten consecutive scan codes: 0x3B plain, 0x54 Shift, 0x5E Ctrl,
        // 0x68 Alt, so 0x4000 gives "F6".
        if (scan >= 0x3B && scan <= 0x44) return std::string("F") + std::to_string(scan - 0x3B + 1);
        if (scan >= 0x54 && scan <= 0x5D)
            return std::string("Shift+F") + std::to_string(scan - 0x54 + 1);
        if (scan >= 0x5E && scan <= 0x67)
            return std::string("Ctrl+F") + std::to_string(scan - 0x5E + 1);
        if (scan >= 0x68 && scan <= 0x71)
            return std::string("Alt+F") + std::to_string(scan - 0x68 + 1);
        if (char alt = CharOfAltCode(keyCode)) return std::string("Alt+") + alt;
        // A scan code with no character that no rule above knows is shown with the whole code in
        // hex.
        if (scan != 0) return std::string("Alt+scan ") + Hex(keyCode);
    }
    // A control byte counts as Ctrl+letter only over that letter's scan code: 0x250B is "Ctrl+K",
    // while 0x0B under another scan code falls through to hex.
    if (ch >= 1 && ch <= 0x1A && scan == ScanCodeOfLetter(static_cast<char>('A' + ch - 1))) {
        return std::string("Ctrl+") + static_cast<char>('A' + ch - 1);
    }
    if (ch >= 0x20) return std::string("'") + std::string(Cp437ToUtf8(ch)) + "'";
    return Hex(keyCode);
}

std::string ShiftStateName(uint8_t shiftState) {
    std::string name;
    if (shiftState & kbShift) name += "Shift+";
    if (shiftState & kbCtrlShift) name += "Ctrl+";
    if (shiftState & kbAltShift) name += "Alt+";
    return name;
}

}  // namespace term

/*
 * Maps letters, digits and the keys - and = to PC scan codes and Alt key codes, and back.
 * ScanCodeOfLetter indexes the letter table; AltCodeOf puts a scan code in the high byte with a
 * zero character byte; CharOfAltCode undoes AltCodeOf by searching the same table.
 */
#include "framework/platform/key_codes.h"

namespace {

// Scan codes of the letters A-Z on the PC keyboard.
constexpr uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

}  // namespace

uint8_t ScanCodeOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    return kLetterScanCodes[letter - 'A'];
}

uint16_t AltCodeOf(char ch) {
    if (uint8_t scan = ScanCodeOfLetter(ch)) return static_cast<uint16_t>(scan << 8);
    // Alt+1 to Alt+9 take the consecutive scan codes 0x78-0x80: '5' gives (0x78 + 4) << 8 =
    // 0x7C00.
    if (ch >= '1' && ch <= '9') return static_cast<uint16_t>((0x78 + (ch - '1')) << 8);
    if (ch == '0') return kbAlt0;
    if (ch == '-') return kbAltMinus;
    if (ch == '=') return kbAltEqual;
    return 0;
}

char CharOfAltCode(uint16_t keyCode) {
    // A code with a character byte is a typed key, never an Alt code.
    if (keyCode & 0x00FF) return 0;
    uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
    for (int i = 0; i < 26; ++i) {
        if (kLetterScanCodes[i] == scan) return static_cast<char>('A' + i);
    }
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    if (scan == 0x82) return '-';
    if (scan == 0x83) return '=';
    return 0;
}

/*
 * Converts between key codes and the letters typed with Alt or Ctrl, and turns Ctrl letter keys
 * into cursor keys. A Ctrl code here carries the letter's scan code in the high byte and its place
 * in the alphabet in the low byte, from 1 for A to 26 for Z.
 */
#include "framework/platform/key_codes.h"
#include "framework/views/events.h"

char GetAltChar(uint16_t keyCode) {
    return CharOfAltCode(keyCode);
}

uint16_t GetAltCode(char c) {
    return AltCodeOf(c);
}

char GetCtrlChar(uint16_t keyCode) {
    uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
    // A low byte of 1 to 26 is not enough: the high byte must also be that letter's scan code. For
    // example, low byte 3 gives 'C' only when the high byte equals ScanCodeOfLetter('C').
    if (ch >= 1 && ch <= 26 && ScanCodeOfLetter(static_cast<char>('A' + ch - 1)) == keyCode >> 8) {
        return static_cast<char>('A' + ch - 1);
    }
    return 0;
}

uint16_t GetCtrlCode(char c) {
    uint8_t scan = ScanCodeOfLetter(c);
    if (scan == 0) return 0;
    // Lowercase folds to uppercase, so 'c' and 'C' both give low byte 3.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<uint16_t>((scan << 8) | (c - 'A' + 1));
}

uint16_t CtrlToArrow(uint16_t keyCode) {
    struct Pair {
        uint16_t from;
        uint16_t to;
    };
    static constexpr Pair kMap[] = {
        {kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},   {kbCtrlX, kbDown},
        {kbCtrlA, kbHome}, {kbCtrlF, kbEnd},   {kbCtrlG, kbDel},  {kbCtrlV, kbIns},
        {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn},  {kbCtrlH, kbBack},
    };
    // A key that is not in the table comes back unchanged.
    for (const Pair& p : kMap) {
        if (p.from == keyCode) return p.to;
    }
    return keyCode;
}

/*
 * Builds PC key events from a named key, a single byte or a Unicode code point, each with modifier
 * bits. CodePointKey narrows code points to ASCII or code page 437 bytes and hands them to
 * ByteKey. ByteKey sends editing bytes to NamedKey and otherwise pairs the character with its US
 * keyboard scan code. NamedKey swaps a base key for the code of its modified variant, and every
 * path reports the modifiers as a BIOS shift state.
 */
#include "framework/platform/key_translate.h"

#include "framework/platform/cp437.h"
#include "framework/platform/key_codes.h"

namespace term {
namespace {

// Scan codes of the US keyboard's keys for the printable ASCII characters 0x20-0x7E, shifted
// and unshifted characters of one key sharing its code.
constexpr uint8_t kAsciiScanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0-7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A-G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P-W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a-g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p-w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

// Ctrl+2 (Ctrl+@, Ctrl+Space) and Ctrl with \ ] 6 - as the BIOS reports them.
constexpr uint16_t kCtrlAt = 0x0300;
// Indexed by byte - 0x1C, so the bytes 0x1C to 0x1F map in order.
constexpr uint16_t kCtrlPunctuation[4] = {0x2B1C, 0x1B1D, 0x071E, 0x0C1F};

InputEvent Key(uint16_t code, uint8_t shiftState) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.keyCode = code;
    event.shiftState = shiftState;
    return event;
}

bool IsFunctionKey1To10(uint16_t key) {
    // The zero-character test rejects codes that carry a typed character yet fall numerically
    // between F1 and F10.
    return key >= kbF1 && key <= kbF10 && !(key & 0xFF);
}

}  // namespace

uint8_t ShiftStateOf(uint8_t mods) {
    uint8_t state = 0;
    if (mods & kModShift) state |= kbLeftShift;
    if (mods & kModAlt) state |= kbAltShift;
    if (mods & kModCtrl) state |= kbCtrlShift;
    return state;
}

uint8_t ScanCodeOfChar(uint8_t ch) {
    if (ch < 0x20 || ch > 0x7E) return 0;
    return kAsciiScanCodes[ch - 0x20];
}

InputEvent NamedKey(uint16_t key, uint8_t mods) {
    const bool shift = mods & kModShift;
    const bool alt = mods & kModAlt;
    const bool ctrl = mods & kModCtrl;
    uint16_t code = key;
    // Only one modifier is encoded in the code, with Alt winning over Ctrl and Ctrl over Shift:
    // Ctrl+F3 is index 2, giving 0x6000.
    if (IsFunctionKey1To10(key)) {
        int index = (key >> 8) - (kbF1 >> 8);
        if (alt)
            code = static_cast<uint16_t>((0x68 + index) << 8);
        else if (ctrl)
            code = static_cast<uint16_t>((0x5E + index) << 8);
        else if (shift)
            code = static_cast<uint16_t>((0x54 + index) << 8);
    } else if (key == kbF11 || key == kbF12) {
        int index = key == kbF12 ? 1 : 0;
        if (alt)
            code = static_cast<uint16_t>((0x8B + index) << 8);
        else if (ctrl)
            code = static_cast<uint16_t>((0x89 + index) << 8);
        else if (shift)
            code = static_cast<uint16_t>((0x87 + index) << 8);
    } else if (key == kbIns || key == kbDel) {
        // Alt leaves Ins and Del unchanged, and Ctrl wins over Shift.
        if (ctrl)
            code = key == kbIns ? kbCtrlIns : kbCtrlDel;
        else if (shift)
            code = key == kbIns ? kbShiftIns : kbShiftDel;
    } else if (key == kbBack) {
        if (alt)
            code = kbAltBack;
        else if (ctrl)
            code = kbCtrlBack;
    } else if (key == kbSpace) {
        if (alt) code = kbAltSpace;
    } else if (key == kbTab) {
        if (shift) code = kbShiftTab;
    } else if (ctrl) {
        switch (key) {
            case kbLeft:
                code = kbCtrlLeft;
                break;
            case kbRight:
                code = kbCtrlRight;
                break;
            case kbHome:
                code = kbCtrlHome;
                break;
            case kbEnd:
                code = kbCtrlEnd;
                break;
            case kbPgUp:
                code = kbCtrlPgUp;
                break;
            case kbPgDn:
                code = kbCtrlPgDn;
                break;
            case kbEnter:
                code = kbCtrlEnter;
                break;
            default:
                break;
        }
    }
    return Key(code, ShiftStateOf(mods));
}

InputEvent ByteKey(uint8_t byte, uint8_t mods) {
    const bool alt = mods & kModAlt;
    switch (byte) {
        case 0x08:
        case 0x7F:
            return NamedKey(kbBack, mods);
        case 0x09:
            return NamedKey(kbTab, mods);
        case 0x0D:
            return NamedKey(kbEnter, mods);
        case 0x1B:
            return NamedKey(kbEsc, mods);
        case 0x20:
            return NamedKey(kbSpace, mods);
        case 0x00:
            // NUL is Ctrl+@, so Ctrl is set in the shift state even when the modifiers lack it.
            return Key(kCtrlAt, ShiftStateOf(mods | kModCtrl));
        default:
            break;
    }
    if (byte < 0x20) {
        const uint8_t state = ShiftStateOf(mods | kModCtrl);
        if (byte >= 0x1C) return Key(kCtrlPunctuation[byte - 0x1C], state);
        const char letter = static_cast<char>('A' + byte - 1);
        // With Alt, byte 0x0B gives Alt+K's code. Without Alt, it becomes 0x250B: K's scan code
        // over the byte.
        if (alt) return Key(AltCodeOf(letter), state);
        return Key(static_cast<uint16_t>(ScanCodeOfLetter(letter) << 8 | byte), state);
    }
    if (byte < 0x7F) {
        if (alt) {
            uint8_t state = ShiftStateOf(mods);
            // An uppercase letter implies Shift, because the Alt code is the same for both cases.
            if (byte >= 'A' && byte <= 'Z') state |= kbLeftShift;
            uint16_t code = AltCodeOf(static_cast<char>(byte));
            // A character without an Alt code, such as '/', keeps just its scan code (0x3500).
            if (code == 0) code = static_cast<uint16_t>(ScanCodeOfChar(byte) << 8);
            return Key(code, state);
        }
        return Key(static_cast<uint16_t>(ScanCodeOfChar(byte) << 8 | byte), ShiftStateOf(mods));
    }
    // Bytes 0x80 and up are code page 437 characters with no scan code, carried in the low byte
    // only.
    return Key(byte, ShiftStateOf(mods));
}

InputEvent CodePointKey(uint32_t codePoint, uint8_t mods) {
    switch (codePoint) {
        case 8:
        case 9:
        case 13:
        case 27:
        case 32:
        case 127:
            return ByteKey(static_cast<uint8_t>(codePoint), mods);
        default:
            break;
    }
    if (codePoint > 0x20 && codePoint < 0x7F) {
        uint8_t ch = static_cast<uint8_t>(codePoint);
        if ((mods & kModShift) && ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 0x20);
        // Ctrl folds a letter or @ to _ into a control byte: 'h' becomes 0x08, which ByteKey turns
        // into Backspace with Ctrl, that is kbCtrlBack.
        if ((mods & kModCtrl) && ((ch >= 'a' && ch <= 'z') || (ch >= '@' && ch <= '_'))) {
            InputEvent event = ByteKey(ch & 0x1F, mods);
            event.shiftState |= ShiftStateOf(mods);
            return event;
        }
        return ByteKey(ch, mods);
    }
    if (codePoint >= 0x80) {
        std::optional<uint8_t> byte = UnicodeToCp437(codePoint);
        // Only a code point whose glyph lies at 0x80 or above passes. Anything else yields an
        // event of kind None.
        if (byte && *byte >= 0x80) return ByteKey(*byte, mods);
    }
    return InputEvent{};
}

}  // namespace term

#include "framework/platform/input_decoder.h"

#include "framework/platform/cp437.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/key_translate.h"

namespace term {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint32_t kMaxParamValue = 65535;

// The modifier bits of an xterm modifier parameter (1 + bits; 0 or missing = none). Meta and the
// kitty-only bits are ignored.
uint8_t ModsOf(uint32_t param) {
    if (param < 1) return 0;
    return static_cast<uint8_t>((param - 1) & (kModShift | kModAlt | kModCtrl));
}

// clang-format off
// The key of a CSI/SS3 final byte that names a cursor or function key; 0 when none.
uint16_t KeyOfFinal(uint8_t final) {
    switch (final) {
        case 'A': return kbUp;
        case 'B': return kbDown;
        case 'C': return kbRight;
        case 'D': return kbLeft;
        case 'H': return kbHome;
        case 'F': return kbEnd;
        case 'P': return kbF1;
        case 'Q': return kbF2;
        case 'R': return kbF3;
        case 'S': return kbF4;
        default: return 0;
    }
}

struct TildeKey {
    uint16_t key;
    uint8_t mods;  // modifiers implied by the code (the Linux console's Shift+F3-F10)
};

// CSI n ~ : the VT220-style keys, rxvt's Home/End and the Linux console's shifted F-keys.
TildeKey KeyOfTilde(uint32_t number) {
    switch (number) {
        case 1: case 7: return {kbHome, 0};
        case 2: return {kbIns, 0};
        case 3: return {kbDel, 0};
        case 4: case 8: return {kbEnd, 0};
        case 5: return {kbPgUp, 0};
        case 6: return {kbPgDn, 0};
        case 11: return {kbF1, 0};
        case 12: return {kbF2, 0};
        case 13: return {kbF3, 0};
        case 14: return {kbF4, 0};
        case 15: return {kbF5, 0};
        case 17: return {kbF6, 0};
        case 18: return {kbF7, 0};
        case 19: return {kbF8, 0};
        case 20: return {kbF9, 0};
        case 21: return {kbF10, 0};
        case 23: return {kbF11, 0};
        case 24: return {kbF12, 0};
        case 25: return {kbF3, kModShift};
        case 26: return {kbF4, kModShift};
        case 28: return {kbF5, kModShift};
        case 29: return {kbF6, kModShift};
        case 31: return {kbF7, kModShift};
        case 32: return {kbF8, kModShift};
        case 33: return {kbF9, kModShift};
        case 34: return {kbF10, kModShift};
        default: return {0, 0};
    }
}

// SS3 keys of the keypad in application mode: the characters they stand for.
uint8_t KeypadChar(uint8_t final) {
    if (final >= 'p' && final <= 'y') return static_cast<uint8_t>('0' + (final - 'p'));
    switch (final) {
        case 'j': return '*';
        case 'k': return '+';
        case 'l': return ',';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        case 'M': return 0x0D;
        default: return 0;
    }
}

// clang-format on

uint8_t ButtonBit(uint32_t button) {
    switch (button) {
        case 0:
            return mbLeftButton;
        case 1:
            return mbMiddleButton;
        case 2:
            return mbRightButton;
        default:
            return 0;
    }
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
    for (char c : bytes) {
        const uint8_t byte = static_cast<uint8_t>(c);
        // Most input is plain typing: take printable ASCII straight from the ground state.
        if (state_ == State::Ground && !paste_ && byte >= 0x20 && byte < 0x7F) {
            out.push_back(ByteKey(byte, 0));
            continue;
        }
        Byte(byte, out);
    }
}

InputDecoder::Wait InputDecoder::Waiting() const {
    if (paste_) return Wait::Paste;
    return state_ == State::Ground ? Wait::None : Wait::Escape;
}

void InputDecoder::Timeout(std::vector<InputEvent>& out) {
    const State state = state_;
    state_ = State::Ground;
    if (paste_) {
        EndPaste(out);  // its end marker was lost: the text so far is the paste
        return;
    }
    const bool bare = length_ == 0;  // nothing came after the introducer
    switch (state) {
        case State::Escape:
            Emit(ByteKey(kEsc, escMods_), out);
            break;
        case State::Csi:
            if (bare) Emit(ByteKey('[', kModAlt), out);
            break;
        case State::Ss3:
            if (bare) Emit(ByteKey('O', kModAlt), out);
            break;
        case State::String:
            if (bare) Emit(ByteKey(prefix_, kModAlt), out);
            break;
        default:
            break;
    }
}

void InputDecoder::Reset() {
    state_ = State::Ground;
    paste_ = false;
    pasteText_.clear();
    held_ = 0;
}

void InputDecoder::Emit(const InputEvent& event, std::vector<InputEvent>& out) {
    if (event.kind != InputKind::None) out.push_back(event);
}

uint32_t InputDecoder::Param(int index, uint32_t fallback) const {
    if (index >= paramCount_ || index >= kMaxParams) return fallback;
    return params_[index];
}

void InputDecoder::Byte(uint8_t byte, std::vector<InputEvent>& out) {
    switch (state_) {
        case State::Ground:
            if (paste_)
                PasteByte(byte);
            else
                GroundByte(byte, out);
            return;
        case State::Escape:
            EscapeByte(byte, out);
            return;
        case State::Csi:
            ++length_;
            if (length_ == 1 && byte >= '<' && byte <= '?') {
                prefix_ = byte;
                return;
            }
            if (CollectParameter(byte)) return;
            if (byte >= 0x40 && byte <= 0x7E) {
                state_ = State::Ground;
                if (!overflow_) CsiFinal(byte, out);
                return;
            }
            break;  // not part of a sequence: drop the sequence, decode the byte afresh
        case State::Ss3:
            ++length_;
            if (CollectParameter(byte)) return;
            if (byte >= 0x40 && byte <= 0x7E) {
                state_ = State::Ground;
                if (!overflow_) Ss3Final(byte, out);
                return;
            }
            break;
        case State::LinuxFn:
            state_ = State::Ground;
            if (byte >= 'A' && byte <= 'E' && !paste_) {
                Emit(NamedKey(byte == 'E' ? kbF5 : KeyOfFinal(static_cast<uint8_t>(byte + 15)),
                              seqMods_),
                     out);
                return;
            }
            break;
        case State::String:
            ++length_;
            if (byte == 0x07 || byte == 0x18 || byte == 0x1A)
                state_ = State::Ground;
            else if (byte == kEsc)
                state_ = State::StringEscape;
            return;
        case State::StringEscape:
            if (byte == '\\') {
                state_ = State::Ground;
                return;
            }
            // ESC ends the string and starts something new.
            state_ = State::Escape;
            escMods_ = 0;
            EscapeByte(byte, out);
            return;
        case State::Utf8:
            Utf8Byte(byte, out);
            return;
        case State::LegacyMouse:
            mouseBytes_[mouseCount_++] = byte;
            if (mouseCount_ == 3) {
                state_ = State::Ground;
                if (mouseBytes_[1] > 32 && mouseBytes_[2] > 32 && !paste_) {
                    const uint32_t code = mouseBytes_[0] - 32u;
                    const bool release = (code & 3) == 3 && !(code & (32 | 64));
                    Mouse(code, mouseBytes_[1] - 32u, mouseBytes_[2] - 32u, release, out);
                }
            }
            return;
    }
    state_ = State::Ground;
    Byte(byte, out);
}

void InputDecoder::GroundByte(uint8_t byte, std::vector<InputEvent>& out) {
    if (byte == kEsc) {
        state_ = State::Escape;
        escMods_ = 0;
    } else if (byte >= 0x80) {
        StartUtf8(byte, 0);
    } else {
        out.push_back(ByteKey(byte, 0));
    }
}

// Pasted text is collected as it is, line ends included (those who take it decide what a line
// end becomes); other control codes are dropped, UTF-8 characters become their code page 437
// byte and characters without a glyph become '?'.
void InputDecoder::PasteByte(uint8_t byte) {
    if (byte == kEsc) {
        state_ = State::Escape;
        escMods_ = 0;
    } else if (byte == 0x09 || byte == 0x0A || byte == 0x0D || (byte >= 0x20 && byte < 0x7F)) {
        AppendPaste(byte);
    } else if (byte >= 0x80) {
        StartUtf8(byte, 0);
    }
}

void InputDecoder::AppendPaste(uint8_t byte) {
    if (pasteText_.size() < kMaxPasteBytes) pasteText_.push_back(static_cast<char>(byte));
}

void InputDecoder::EndPaste(std::vector<InputEvent>& out) {
    paste_ = false;
    if (pasteText_.empty()) return;
    InputEvent event;
    event.kind = InputKind::Paste;
    event.text = std::move(pasteText_);
    pasteText_.clear();
    out.push_back(std::move(event));
}

void InputDecoder::EscapeByte(uint8_t byte, std::vector<InputEvent>& out) {
    if (paste_) {
        // Inside a paste only CSI matters (it may be the end marker); a lone ESC is dropped.
        if (byte == '[') {
            StartSequence(State::Csi);
        } else {
            state_ = State::Ground;
            PasteByte(byte);
        }
        return;
    }
    switch (byte) {
        case '[':
            StartSequence(State::Csi);
            return;
        case 'O':
            StartSequence(State::Ss3);
            return;
        case ']':
        case 'P':
            StartSequence(State::String);
            prefix_ = byte;
            return;
        case kEsc:
            if (escMods_) {
                Emit(ByteKey(kEsc, kModAlt), out);
                escMods_ = 0;
            } else {
                escMods_ = kModAlt;  // ESC ESC: Alt with whatever follows (rxvt's Alt+cursor)
            }
            return;
        default:
            break;
    }
    state_ = State::Ground;
    if (byte >= 0x80) {
        StartUtf8(byte, kModAlt);
        return;
    }
    out.push_back(ByteKey(byte, kModAlt));
}

void InputDecoder::StartSequence(State state) {
    seqMods_ = escMods_;
    state_ = state;
    prefix_ = 0;
    intermediate_ = 0;
    inSubParam_ = false;
    overflow_ = false;
    length_ = 0;
    paramCount_ = 0;
    eventType_ = 0;
}

// Takes a parameter or intermediate byte of a CSI/SS3 sequence; false for any other byte.
bool InputDecoder::CollectParameter(uint8_t byte) {
    if (length_ > kMaxSequence) overflow_ = true;
    if (byte >= '0' && byte <= '9') {
        if (paramCount_ == 0) {
            paramCount_ = 1;
            params_[0] = 0;
        }
        const uint32_t digit = byte - '0';
        if (inSubParam_) {
            if (paramCount_ == 2) eventType_ = eventType_ * 10 + digit;
            if (eventType_ > kMaxParamValue) eventType_ = kMaxParamValue;
        } else if (paramCount_ <= kMaxParams) {
            uint32_t& value = params_[paramCount_ - 1];
            value = value * 10 + digit;
            if (value > kMaxParamValue) value = kMaxParamValue;
        }
        return true;
    }
    if (byte == ';') {
        if (paramCount_ == 0) {
            paramCount_ = 1;
            params_[0] = 0;
        }
        if (paramCount_ < kMaxParams)
            params_[paramCount_] = 0;
        else
            overflow_ = true;
        ++paramCount_;
        inSubParam_ = false;
        return true;
    }
    if (byte == ':') {
        inSubParam_ = true;
        return true;
    }
    if (byte >= 0x3C && byte <= 0x3F) {  // a private marker anywhere but first: not a key
        overflow_ = true;
        return true;
    }
    if (byte >= 0x20 && byte <= 0x2F) {
        intermediate_ = byte;
        return true;
    }
    return false;
}

void InputDecoder::CsiFinal(uint8_t final, std::vector<InputEvent>& out) {
    if (paste_) {
        if (final == '~' && !prefix_ && Param(0, 0) == 201) EndPaste(out);
        return;
    }
    if (prefix_ == '<' && (final == 'M' || final == 'm') && !intermediate_) {
        if (paramCount_ == 3) Mouse(Param(0, 0), Param(1, 0), Param(2, 0), final == 'm', out);
        return;
    }
    if (prefix_ == '?' && intermediate_ == '$' && final == 'y' && Param(0, 0) == 2026) {
        // DECRPM: 1 (set) or 2 (reset) say the mode is known; 0 and 4 that it is not.
        const uint32_t state = Param(1, 0);
        synchronizedOutput_ = state == 1 || state == 2 ? Answer::Yes : Answer::No;
        return;
    }
    if (prefix_ || intermediate_) return;  // a terminal's reply to a query
    if (paramCount_ == 0 && final == '[') {
        state_ = State::LinuxFn;
        return;
    }
    if (paramCount_ == 0 && final == 'M') {
        state_ = State::LegacyMouse;
        mouseCount_ = 0;
        return;
    }
    const uint8_t mods = static_cast<uint8_t>(ModsOf(Param(1, 1)) | seqMods_);
    if (eventType_ == 3) return;  // a key release (kitty's event types)
    switch (final) {
        case '~': {
            const uint32_t number = Param(0, 0);
            if (number == 200) {
                paste_ = true;
                pasteText_.clear();
                return;
            }
            if (number == 27) {  // xterm modifyOtherKeys: CSI 27 ; mods ; code ~
                Emit(CodePointKey(Param(2, 0), mods), out);
                return;
            }
            const TildeKey key = KeyOfTilde(number);
            if (key.key) Emit(NamedKey(key.key, static_cast<uint8_t>(mods | key.mods)), out);
            return;
        }
        case 'u':
            Emit(CodePointKey(Param(0, 0), mods), out);
            return;
        case 'Z':
            Emit(NamedKey(kbTab, static_cast<uint8_t>(mods | kModShift)), out);
            return;
        default:
            break;
    }
    if (const uint16_t key = KeyOfFinal(final)) Emit(NamedKey(key, mods), out);
    // Anything else (focus reports CSI I / CSI O, keypad 5, unknown keys) is dropped.
}

void InputDecoder::Ss3Final(uint8_t final, std::vector<InputEvent>& out) {
    if (paste_ || prefix_ || intermediate_) return;
    // konsole once sent SS3 <modifier> P for modified F1-F4.
    const uint32_t modParam = paramCount_ >= 2 ? Param(1, 1) : Param(0, 1);
    const uint8_t mods = static_cast<uint8_t>(ModsOf(modParam) | seqMods_);
    if (const uint16_t key = KeyOfFinal(final)) {
        Emit(NamedKey(key, mods), out);
    } else if (const uint8_t ch = KeypadChar(final)) {
        Emit(ByteKey(ch, mods), out);
    }
}

void InputDecoder::StartUtf8(uint8_t byte, uint8_t mods) {
    utf8Mods_ = mods;
    if (byte >= 0xC2 && byte <= 0xDF) {
        codePoint_ = byte & 0x1F;
        utf8Left_ = 1;
        minCodePoint_ = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        codePoint_ = byte & 0x0F;
        utf8Left_ = 2;
        minCodePoint_ = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        codePoint_ = byte & 0x07;
        utf8Left_ = 3;
        minCodePoint_ = 0x10000;
    } else {
        state_ = State::Ground;  // not a lead byte: dropped
        return;
    }
    state_ = State::Utf8;
}

void InputDecoder::Utf8Byte(uint8_t byte, std::vector<InputEvent>& out) {
    if ((byte & 0xC0) != 0x80) {
        state_ = State::Ground;  // a truncated character: dropped, the byte decoded afresh
        Byte(byte, out);
        return;
    }
    codePoint_ = codePoint_ << 6 | (byte & 0x3F);
    if (--utf8Left_ > 0) return;
    state_ = State::Ground;
    const bool valid = codePoint_ >= minCodePoint_ && codePoint_ <= 0x10FFFF &&
                       !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
    if (valid) CodePoint(codePoint_, utf8Mods_, out);
}

// A typed character: its code page 437 byte. Characters with no glyph, and those whose glyph
// sits on a control code (they would read as Ctrl+key, or as a line end in a paste), are
// dropped; pasted ones become '?'.
void InputDecoder::CodePoint(uint32_t codePoint, uint8_t mods, std::vector<InputEvent>& out) {
    std::optional<uint8_t> byte = UnicodeToCp437(codePoint);
    const bool glyph = byte && *byte >= 0x80;
    if (paste_) {
        AppendPaste(glyph ? *byte : '?');
    } else if (glyph) {
        out.push_back(ByteKey(*byte, mods));
    }
}

// An SGR or legacy report: code bits 0-1 button (3 = none), 4 Shift, 8 Alt, 16 Ctrl,
// 32 motion, 64 wheel, 128 extra buttons; column and row 1-based.
void InputDecoder::Mouse(uint32_t code, uint32_t column, uint32_t row, bool release,
                         std::vector<InputEvent>& out) {
    if (code & 128) return;  // buttons 8-11
    InputEvent event;
    event.x = column > 0 ? static_cast<int>(column) - 1 : 0;
    event.y = row > 0 ? static_cast<int>(row) - 1 : 0;
    event.shiftState = ShiftStateOf(static_cast<uint8_t>(
        ((code & 4) ? kModShift : 0) | ((code & 8) ? kModAlt : 0) | ((code & 16) ? kModCtrl : 0)));
    const uint32_t button = code & 3;
    if (code & 64) {
        constexpr uint16_t kDirections[] = {kWheelUp, kWheelDown, kWheelLeft, kWheelRight};
        event.kind = InputKind::MouseWheel;
        event.keyCode = kDirections[button];
    } else if (code & 32) {
        event.kind = InputKind::MouseMove;
        if (button == 3)
            held_ = 0;  // motion with no button: every button is up
        else
            held_ |= ButtonBit(button);
    } else if (release) {
        event.kind = InputKind::MouseUp;
        if (button == 3)
            held_ = 0;  // legacy release names no button
        else
            held_ &= static_cast<uint8_t>(~ButtonBit(button));
    } else {
        if (button == 3) return;
        event.kind = InputKind::MouseDown;
        held_ |= ButtonBit(button);
    }
    event.buttons = held_;
    out.push_back(event);
}

}  // namespace term

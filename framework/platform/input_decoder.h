// Decodes the bytes a terminal sends into key and mouse events. Fed byte by byte from reads of
// any size (a sequence may be split anywhere); a pause in the input is reported by an explicit
// Timeout call, so the decoder itself needs no clock.
//
// Understood: control bytes and printable ASCII, UTF-8 typed characters (as code page 437;
// characters without a glyph are dropped), ESC + key as Alt+key, CSI and SS3 keys with xterm
// modifier parameters (xterm family, tmux, rxvt, konsole, the Linux console), xterm's
// modifyOtherKeys and kitty's CSI u reports, SGR and legacy mouse reports (the wheel in all four
// directions), bracketed paste (one Paste event for the whole paste).
// Focus reports, terminal replies (CSI with a private prefix or intermediates), OSC and DCS
// strings are swallowed; the reply about synchronized output is kept (SynchronizedOutput). Anything else is dropped without disturbing the bytes that follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/input_event.h"

namespace term {

class InputDecoder {
  public:
    // The most text one paste carries; the rest of a longer paste is dropped. Every place that
    // takes pasted text holds far less (an editor 65,520 bytes), so a cut paste is refused whole
    // there, as a longer one would be.
    static constexpr size_t kMaxPasteBytes = size_t{1} << 20;

    // What a pause in the input would settle.
    enum class Wait : uint8_t {
        None,    // nothing pending
        Escape,  // a lone ESC or an unfinished sequence: settle after the ESC wait (~30 ms)
        Paste,   // inside a bracketed paste: settle only after a long silence
    };

    // Decodes the bytes, appending every event they complete to `out`.
    void Feed(std::string_view bytes, std::vector<InputEvent>& out);
    Wait Waiting() const;
    // No byte came within the wait: a lone ESC becomes Esc (ESC ESC: Alt+Esc), ESC [, ESC O,
    // ESC ] and ESC P alone become Alt+[, Alt+O, Alt+] and Alt+P, an unfinished sequence is
    // dropped and an unterminated paste ends with what it has.
    void Timeout(std::vector<InputEvent>& out);
    // Forgets partial input, the paste state and the held mouse buttons (after a suspend).
    void Reset();

    // The mouse buttons the reports say are held.
    uint8_t HeldButtons() const { return held_; }

    // The terminal's answer to the query whether it knows synchronized output (mode 2026):
    // Unknown until the reply came.
    enum class Answer : uint8_t { Unknown, Yes, No };
    Answer SynchronizedOutput() const { return synchronizedOutput_; }

  private:
    enum class State : uint8_t {
        Ground,
        Escape,        // after ESC
        Csi,           // after ESC [
        Ss3,           // after ESC O
        LinuxFn,       // after ESC [ [ (Linux console F1-F5)
        String,        // inside OSC or DCS
        StringEscape,  // ESC inside OSC or DCS
        Utf8,          // inside a multi-byte character
        LegacyMouse,   // after ESC [ M: three raw bytes follow
    };
    static constexpr int kMaxParams = 8;
    static constexpr int kMaxSequence = 64;  // longer CSI/SS3 sequences are dropped whole

    void Byte(uint8_t byte, std::vector<InputEvent>& out);
    void GroundByte(uint8_t byte, std::vector<InputEvent>& out);
    void PasteByte(uint8_t byte);
    void AppendPaste(uint8_t byte);
    void EndPaste(std::vector<InputEvent>& out);
    void EscapeByte(uint8_t byte, std::vector<InputEvent>& out);
    void StartSequence(State state);
    bool CollectParameter(uint8_t byte);
    void CsiFinal(uint8_t final, std::vector<InputEvent>& out);
    void Ss3Final(uint8_t final, std::vector<InputEvent>& out);
    void Utf8Byte(uint8_t byte, std::vector<InputEvent>& out);
    void StartUtf8(uint8_t byte, uint8_t mods);
    void CodePoint(uint32_t codePoint, uint8_t mods, std::vector<InputEvent>& out);
    void Mouse(uint32_t code, uint32_t column, uint32_t row, bool release,
               std::vector<InputEvent>& out);
    void Emit(const InputEvent& event, std::vector<InputEvent>& out);
    uint32_t Param(int index, uint32_t fallback) const;

    State state_ = State::Ground;
    bool paste_ = false;
    std::string pasteText_;  // the paste so far, in code page 437
    uint8_t escMods_ = 0;    // kModAlt after ESC ESC
    uint8_t seqMods_ = 0;    // modifiers carried into the current sequence by an ESC prefix
    // The CSI or SS3 sequence being collected.
    uint8_t prefix_ = 0;  // '<', '=', '>' or '?' right after the introducer
    uint8_t intermediate_ = 0;
    bool inSubParam_ = false;
    bool overflow_ = false;
    int length_ = 0;      // bytes since the introducer
    int paramCount_ = 0;  // parameters started so far
    uint32_t params_[kMaxParams] = {};
    uint32_t eventType_ = 0;  // the sub-parameter of the modifier parameter (kitty: 3 = release)
    // The UTF-8 character being collected.
    uint32_t codePoint_ = 0;
    uint32_t minCodePoint_ = 0;
    int utf8Left_ = 0;
    uint8_t utf8Mods_ = 0;
    // The legacy mouse report being collected.
    uint8_t mouseBytes_[3] = {};
    int mouseCount_ = 0;
    uint8_t held_ = 0;
    Answer synchronizedOutput_ = Answer::Unknown;
};

}  // namespace term

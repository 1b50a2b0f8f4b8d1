/*
 * Builds the bytes that put program text on the system clipboard through a terminal. ClipboardText
 * turns code page 437 text with mixed line ends into UTF-8 with LF line ends. ClipboardSequence
 * base64-encodes UTF-8 text with Base64 and wraps it in an OSC 52 sequence. None of the functions
 * holds state; ClipboardSequence expects UTF-8, so program text passes through ClipboardText
 * first.
 */
#include "framework/platform/clipboard_sequence.h"

#include <cstdint>

#include "framework/platform/cp437.h"

namespace term {

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for every three bytes, with a partial last group rounded up: 5 bytes reserve
    // (5+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Each byte is cast to uint8_t first, so a byte above 0x7F cannot sign-extend into the
        // higher bits of the 24-bit group.
        const uint32_t group = uint32_t{static_cast<uint8_t>(bytes[i])} << 16 |
                               uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8 |
                               uint32_t{static_cast<uint8_t>(bytes[i + 2])};
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += kDigits[group >> 6 & 63];
        out += kDigits[group & 63];
    }
    // One or two bytes may remain. They are zero-extended to a group, and '=' fills the missing
    // characters: one byte gives two digits and "==", two bytes give three digits and "=".
    const size_t left = bytes.size() - i;
    if (left > 0) {
        uint32_t group = uint32_t{static_cast<uint8_t>(bytes[i])} << 16;
        if (left == 2) group |= uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8;
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += left == 2 ? kDigits[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ClipboardText(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (size_t i = 0; i < cp437.size(); ++i) {
        const char c = cp437[i];
        if (c == '\r' || c == '\n') {
            out += '\n';
            // CR LF counts as one line end because the LF after a CR is skipped, so "a\r\nb"
            // becomes "a\nb"; a lone CR also becomes LF.
            if (c == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            out += c;
        } else {
            out += Cp437ToUtf8(static_cast<uint8_t>(c));
        }
    }
    return out;
}

std::string ClipboardSequence(std::string_view text) {
    return "\x1b]52;c;" + Base64(text) + "\x07";
}

}  // namespace term

// Code page 437, the PC character set: every byte 0-255 has a glyph, control codes included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace term {

// The Unicode code point shown for a byte (0x00 shows as a blank, U+0020).
uint32_t Cp437ToUnicode(uint8_t byte);

// The UTF-8 bytes of a byte's glyph (1 to 3 bytes).
std::string_view Cp437ToUtf8(uint8_t byte);

// The byte whose glyph is the code point, for typed characters; none when the character set has
// no such glyph. ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp437(uint32_t codePoint);

// Appends the glyphs of a run of code page 437 bytes, as UTF-8.
void AppendCp437AsUtf8(std::string& out, std::string_view cp437);

}  // namespace term

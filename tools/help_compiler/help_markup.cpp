/*
 * Turns one line or paragraph of help markup into code page 437 text plus the places of its
 * references. Renderer walks the markup once with a single cursor, pos_. Run hands each '[' to
 * Link and every other character to Character, and Link in turn uses Character for the shown text.
 * Every step records only the first fault through Fail, and Run stops there, so on a fault the
 * text holds only what came before it.
 */
#include "tools/help_compiler/help_markup.h"

#include <cstdint>
#include <optional>

#include "framework/platform/cp437.h"

namespace {

// Decodes one UTF-8 character at pos and advances pos; none for a malformed sequence.
std::optional<uint32_t> DecodeUtf8(std::string_view text, size_t& pos) {
    // Bytes are read as unsigned so that the lead-byte masks below compare as intended.
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t first = byte(pos);
    int extra = 0;
    uint32_t code = 0;
    // The lead byte's high bits give the count of continuation bytes and the bits it keeps. For
    // example, C3 A9 gives extra 1 and code 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    if (first < 0x80) {
        ++pos;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        extra = 1;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        code = first & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at pos + extra, so that index must still be inside the text.
    if (pos + size_t(extra) >= text.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const uint8_t next = byte(pos + size_t(i));
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    // pos moves only on success; on a fault it stays at the lead byte.
    pos += size_t(extra) + 1;
    return code;
}

class Renderer {
  public:
    Renderer(std::string_view markup, bool keepTogether)
        : markup_(markup), keepTogether_(keepTogether) {}

    RenderedMarkup Run() {
        while (pos_ < markup_.size() && out_.Error.empty()) {
            const char c = markup_[pos_];
            if (c == '[') {
                Link();
            } else if (c == ']') {
                Fail("a ']' without its '[' (write \\] for the character)", pos_);
            } else {
                Character(false);
            }
        }
        return std::move(out_);
    }

  private:
    // Only the first fault is kept; later calls made while callers unwind change nothing.
    void Fail(std::string message, size_t at) {
        if (!out_.Error.empty()) return;
        out_.Error = std::move(message);
        out_.ErrorOffset = at;
    }

    // One character of text (an escape takes the next one literally).
    void Character(bool inLink) {
        const size_t at = pos_;
        if (markup_[pos_] == '\\') {
            // An escape may take any character, including '[', ']' and '\', which then pass the
            // same checks as plain text.
            if (++pos_ == markup_.size()) return Fail("a '\\' at the end of the text", at);
        }
        if (markup_[pos_] == '\t') return Fail("a tab character (use blanks)", at);
        const std::optional<uint32_t> code = DecodeUtf8(markup_, pos_);
        if (!code) return Fail("bytes that are not UTF-8", at);
        if (*code < 0x20 || *code == 0x7F) return Fail("a control character", at);
        const std::optional<uint8_t> glyph = term::UnicodeToCp437(*code);
        if (!glyph) return Fail("a character that the PC character set has no glyph for", at);
        // The glyphs of the line feed and the carriage return would end lines.
        if (*glyph == '\n' || *glyph == '\r') return Fail("a glyph that stands for a line end", at);
        // A blank in a reference's text, or written "\ ", must not end a wrapped line.
        const bool noBreak = inLink || markup_[at] == '\\';
        out_.Text += noBreak && keepTogether_ && *glyph == ' ' ? kNoBreakSpace : char(*glyph);
    }

    // [shown text](target)
    void Link() {
        // For example, "see [the menu](Menus)" gives Start 4, Length 8 and Target "Menus".
        const size_t open = pos_++;
        MarkupLink link;
        link.SourceOffset = open;
        link.Start = out_.Text.size();
        // An escaped ']' is consumed by Character, so only a bare ']' ends the shown text.
        // Reaching the end of the markup instead is caught by the check below.
        while (pos_ < markup_.size() && markup_[pos_] != ']' && out_.Error.empty()) {
            if (markup_[pos_] == '[') return Fail("a '[' inside a reference", pos_);
            Character(true);
        }
        if (!out_.Error.empty()) return;
        if (pos_ + 1 >= markup_.size() || markup_[pos_ + 1] != '(') {
            return Fail("a '[' without its '](target)' (write \\[ for the character)", open);
        }
        pos_ += 2;
        // The target is taken raw up to the first ')', with no escapes and no checks on its
        // characters.
        const size_t close = markup_.find(')', pos_);
        if (close == std::string_view::npos) return Fail("a reference without its ')'", open);
        link.Target = std::string(markup_.substr(pos_, close - pos_));
        pos_ = close + 1;
        // Length is counted in rendered bytes, so each non-breaking blank counts as one.
        link.Length = out_.Text.size() - link.Start;
        if (link.Length == 0) return Fail("a reference without text", open);
        if (link.Target.empty()) return Fail("a reference without a target", open);
        out_.Links.push_back(std::move(link));
    }

    std::string_view markup_;
    bool keepTogether_;
    size_t pos_ = 0;
    RenderedMarkup out_;
};

}  // namespace

RenderedMarkup RenderMarkup(std::string_view markup, bool keepTogether) {
    return Renderer(markup, keepTogether).Run();
}

/*
 * Parses bytes one item at a time. Apply sends each C0 control byte or DEL to Control, which
 * handles CR, LF and the ESC sequences and hands CSI to Csi (and SGR on to Sgr). Apply sends every
 * other byte to Glyph, which decodes UTF-8 into a code page 437 cell. Each handler advances the
 * shared index, and each failure goes through Fail, which stores the reason. The cursor, colours,
 * scroll region and pendingWrap_ are the state they share; painted_ runs parallel to cells_,
 * row-major with one byte per cell, and Differences checks both against an expected frame.
 */
#include "framework/platform/emulated_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/platform/cp437.h"
#include "framework/platform/frame_encoder.h"

namespace term {
namespace {

// Parameters larger than this are cut to it: no screen is that large.
constexpr int kMaxParameter = 100000;
// Marks a parameter given with no digits, so it stays distinct from an explicit 0.
constexpr int kOmitted = -1;

// ANSI colour order (red first) to PC order (blue first) and back: bits 0 and 2 swap.
int SwapRedBlue(int colour) {
    // Example: ANSI 1 (0b001) becomes PC 4 (0b100), and 2 stays 2.
    return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

// Returns the index of the palette entry with exactly these components, or -1. Only exact matches
// count, so a 24-bit colour is accepted only when it is one of the 16.
int VgaIndex(int r, int g, int b) {
    for (int i = 0; i < 16; ++i) {
        const Rgb& c = VgaColour(i);
        if (c.r == r && c.g == g && c.b == b) return i;
    }
    return -1;
}

// Both an omitted parameter and 0 take the default, as CSI parameters do: CUP "0;5" means row 1,
// column 5.
int Or(int value, int fallback) {
    return value == kOmitted || value == 0 ? fallback : value;
}

}  // namespace

EmulatedScreen::EmulatedScreen(ScreenSize size, ColorMode colors, TerminalDialect dialect)
    : colors_(colors), dialect_(dialect) {
    Resize(size);
}

void EmulatedScreen::Resize(ScreenSize size) {
    cells_.Resize(size);
    // One byte per cell, row-major, all zero, so every cell starts unpainted after a resize.
    painted_.assign(static_cast<size_t>(cells_.Width()) * cells_.Height(), 0);
    x_ = 0;
    y_ = 0;
    pendingWrap_ = false;
    top_ = 0;
    // The region covers the whole screen, but regionSet_ stays false, so a line feed on the last
    // row fails instead of scrolling.
    bottom_ = cells_.Height() - 1;
    regionSet_ = false;
}

CursorState EmulatedScreen::Cursor() const {
    CursorState cursor;
    cursor.x = x_;
    cursor.y = y_;
    cursor.visible = cursorVisible_;
    cursor.block = cursorBlock_;
    return cursor;
}

std::string EmulatedScreen::Differences(const ScreenBuffer& frame,
                                        const CursorState& cursor) const {
    // A size mismatch is reported before any cell is compared.
    if (frame.Size() != cells_.Size()) return "the screen has another size";
    char text[96];
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Cell want = frame.At(x, y);
            const Cell have = cells_.At(x, y);
            // In monochrome, Glyph stores only the four look attributes, so the expected attribute
            // is reduced to its look first.
            const uint8_t look =
                colors_ == ColorMode::Monochrome ? MonochromeLook(want.attr) : want.attr;
            // A cell matches only when it is painted and its glyph and attribute agree. Glyphs are
            // compared by code point, and only the first mismatch in row order is reported.
            if (Painted(x, y) && Cp437ToUnicode(have.ch) == Cp437ToUnicode(want.ch) &&
                have.attr == look) {
                continue;
            }
            std::snprintf(text, sizeof text, "cell %d,%d shows %02X/%02X%s, not %02X/%02X", x, y,
                          have.ch, have.attr, Painted(x, y) ? "" : " (unpainted)", want.ch,
                          want.attr);
            return text;
        }
    }
    // A cursor off the screen is expected to be hidden. Its position and shape are compared only
    // when it should be visible.
    const bool visible = cursor.visible && frame.InBounds(cursor.x, cursor.y);
    if (cursorVisible_ != visible) return visible ? "the cursor is hidden" : "the cursor shows";
    if (visible && (x_ != cursor.x || y_ != cursor.y || cursorBlock_ != cursor.block)) {
        std::snprintf(text, sizeof text, "the cursor is at %d,%d (%s), not %d,%d (%s)", x_, y_,
                      cursorBlock_ ? "block" : "underline", cursor.x, cursor.y,
                      cursor.block ? "block" : "underline");
        return text;
    }
    return {};
}

bool EmulatedScreen::TakeCleared() {
    // Reads and resets the flag, so each call reports only the clears since the previous one.
    const bool cleared = cleared_;
    cleared_ = false;
    return cleared;
}

bool EmulatedScreen::Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool EmulatedScreen::Apply(std::string_view bytes) {
    // The error is cleared first, so Error() is empty after a success.
    error_.clear();
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        // Every handler that returns true has moved i past what it consumed, so the loop always
        // ends.
        const bool ok = b < 0x20 || b == 0x7F ? Control(bytes, i) : Glyph(bytes, i);
        if (!ok) return false;
    }
    // Each synchronized-output bracket opened must be closed within the same Apply call.
    if (synchronized_) return Fail("the bytes end inside synchronized output");
    return true;
}

bool EmulatedScreen::Control(std::string_view bytes, size_t& i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    // CR also clears a pending wrap because the column is then certain.
    if (b == '\r') {
        x_ = 0;
        pendingWrap_ = false;
        ++i;
        return true;
    }
    // Any other C0 control byte, and DEL, is rejected outright.
    if (b != 0x1B && b != '\n') return Fail("control byte " + std::to_string(b));
    char kind = 'D';  // line feed and index
    if (b == 0x1B) {
        // A sequence split across two Apply calls is rejected, not held back.
        if (i + 1 >= bytes.size()) return Fail("ESC at the end of the bytes");
        kind = bytes[i + 1];
        if (kind == '[') {
            i += 2;
            return Csi(bytes, i);
        }
        if (kind == '7') {
            // Saving the place right after the last column would save a place terminals differ on.
            if (pendingWrap_) return Fail("a cursor save right after the last column");
            saved_ = Saved{true, x_, y_, foreground_, background_, bold_, reverse_};
            i += 2;
            return true;
        }
        if (kind == '8') {
            // A restore needs an earlier save; saved_.valid records whether there was one.
            if (!saved_.valid) return Fail("a cursor restore with nothing saved");
            x_ = saved_.x;
            y_ = saved_.y;
            foreground_ = saved_.foreground;
            background_ = saved_.background;
            bold_ = saved_.bold;
            reverse_ = saved_.reverse;
            pendingWrap_ = false;
            i += 2;
            return true;
        }
        // Only IND (D) and RI (M) remain. This ++i skips the ESC, and the shared ++i below skips
        // the final byte.
        if (kind != 'D' && kind != 'M') return Fail(std::string("ESC ") + kind);
        ++i;
    }
    ++i;
    if (pendingWrap_) return Fail("a line move right after the last column");
    if (kind == 'D') {
        // A feed scrolls only at the bottom margin of a region that was set. Anywhere else on the
        // bottom margin or the last screen row it fails, since terminals differ there.
        if (y_ == bottom_ && regionSet_) {
            ScrollUp(1);
        } else if (y_ == bottom_ || y_ == cells_.Height() - 1) {
            return Fail("a line feed on the last row");
        } else {
            ++y_;
        }
    } else if (y_ == top_ && regionSet_) {
        ScrollDown(1);
    } else if (y_ == top_ || y_ == 0) {
        return Fail("a reverse index on the first row");
    } else {
        --y_;
    }
    return true;
}

bool EmulatedScreen::Csi(std::string_view bytes, size_t& i) {
    char marker = 0;
    if (i < bytes.size() && (bytes[i] == '?' || bytes[i] == '>' || bytes[i] == '<')) {
        marker = bytes[i++];
    }
    std::vector<int> params;
    int value = kOmitted;
    std::string intermediates;
    char final = 0;
    while (i < bytes.size()) {
        const char c = bytes[i++];
        if (c >= '0' && c <= '9') {
            // Digits accumulate and are clamped to kMaxParameter, so a long number cannot
            // overflow. "12;;3" gives 12, kOmitted, 3.
            value = std::min(kMaxParameter, (value == kOmitted ? 0 : value) * 10 + (c - '0'));
        } else if (c == ';') {
            params.push_back(value);
            value = kOmitted;
        } else if (c >= 0x20 && c <= 0x2F) {
            intermediates += c;
        } else if (c >= 0x40 && c <= 0x7E) {
            final = c;
            break;
        } else {
            return Fail("a stray byte inside a control sequence");
        }
    }
    if (final == 0) return Fail("an unfinished control sequence");
    // The last parameter is pushed after the loop, so params is never empty: "ESC[m" gives one
    // kOmitted.
    params.push_back(value);
    const int first = params[0];
    const int height = cells_.Height();
    const int width = cells_.Width();

    if (marker == '?') {
        if (final == 'c' && dialect_ == TerminalDialect::LinuxConsole) {
            // Only 0, 2 and 6 are accepted, and only 6 selects a block.
            if (first != 0 && first != 2 && first != 6)
                return Fail("cursor type " + std::to_string(first));
            cursorBlock_ = first == 6;
            return true;
        }
        if (final != 'h' && final != 'l') return Fail(std::string("private sequence ") + final);
        // Each mode in a list such as "?25;2026h" is applied in turn. Opening 2026 twice, or
        // closing it when it is not open, fails.
        for (int mode : params) {
            if (mode == 25) {
                cursorVisible_ = final == 'h';
            } else if (mode == 2026) {
                if (synchronized_ == (final == 'h')) return Fail("unbalanced synchronized output");
                synchronized_ = final == 'h';
            } else {
                return Fail("private mode " + std::to_string(mode));
            }
        }
        return true;
    }
    if (marker != 0) return Fail(std::string("sequence with marker ") + marker);
    if (intermediates == " " && final == 'q' && dialect_ == TerminalDialect::Xterm) {
        // An omitted parameter is -1, which passes this check and selects a block.
        if (first > 4) return Fail("cursor style " + std::to_string(first));
        cursorBlock_ = first <= 2;  // 0, 1, 2 blocks; 3, 4 underlines
        return true;
    }
    if (!intermediates.empty()) return Fail("sequence with intermediates");
    switch (final) {
        case 'H': {
            // "ESC[5;10H" gives y_ 4 and x_ 9. An omitted row or column is 1, so "ESC[H" goes
            // home.
            const int row = Or(first, 1);
            const int column = Or(params.size() > 1 ? params[1] : kOmitted, 1);
            if (row > height || column > width) return Fail("cursor position off the screen");
            y_ = row - 1;
            x_ = column - 1;
            pendingWrap_ = false;
            return true;
        }
        case 'G':
            if (Or(first, 1) > width) return Fail("column off the screen");
            x_ = Or(first, 1) - 1;
            pendingWrap_ = false;
            return true;
        case 'd':
            if (Or(first, 1) > height) return Fail("row off the screen");
            y_ = Or(first, 1) - 1;
            pendingWrap_ = false;
            return true;
        case 'C':
            if (pendingWrap_) return Fail("a move right after the last column");
            // A forward move stops at the last column instead of failing.
            x_ = std::min(width - 1, x_ + Or(first, 1));
            return true;
        case 'm':
            return Sgr(params);
        case 'K':
            // Only an omitted parameter or 0 passes, meaning erase to the end of the row.
            if (first > 0) return Fail("erase other than to the end of the row");
            return Erase(width - x_);
        case 'X':
            // The count is clipped at the end of the row: "ESC[9X" at x 76 of 80 erases 4 cells.
            return Erase(std::min(Or(first, 1), width - x_));
        case 'J':
            if (first != 2) return Fail("erase other than the whole screen");
            // Every row is blanked, and cleared_ is set for TakeCleared.
            for (int y = 0; y < height; ++y) Blank(y);
            cleared_ = true;
            return true;
        case 'r': {
            // "ESC[2;5r" sets top_ 1 and bottom_ 4, and "ESC[r" covers the whole screen. Either
            // way the cursor goes home.
            const int top = Or(first, 1);
            const int bottom = Or(params.size() > 1 ? params[1] : kOmitted, height);
            if (top >= bottom || bottom > height) return Fail("a scroll region that is not one");
            top_ = top - 1;
            bottom_ = bottom - 1;
            // The region counts as set whenever a parameter was given, even one that covers the
            // whole screen.
            regionSet_ = first != kOmitted || params.size() > 1;
            x_ = 0;
            y_ = 0;
            pendingWrap_ = false;
            return true;
        }
        case 'S':
        case 'T':
            // SU and SD scroll the region without moving the cursor, and only the Xterm dialect
            // accepts them.
            if (dialect_ == TerminalDialect::LinuxConsole) return Fail("the console has no SU/SD");
            if (final == 'S') {
                ScrollUp(Or(first, 1));
            } else {
                ScrollDown(Or(first, 1));
            }
            return true;
        default:
            return Fail(std::string("sequence ") + final);
    }
}

bool EmulatedScreen::Sgr(const std::vector<int>& params) {
    for (size_t k = 0; k < params.size(); ++k) {
        // An omitted parameter counts as 0, so "ESC[m" resets.
        const int p = params[k] == kOmitted ? 0 : params[k];
        if (p == 0) {
            // A reset returns to the terminal's default colours (-1) in every mode.
            foreground_ = background_ = -1;
            bold_ = reverse_ = false;
            continue;
        }
        if (colors_ == ColorMode::Monochrome) {
            if (p == 1) {
                bold_ = true;
            } else if (p == 7) {
                reverse_ = true;
            } else {
                return Fail("SGR " + std::to_string(p) + " in monochrome");
            }
        } else if (colors_ == ColorMode::Ansi16 && (p / 10 == 3 || p / 10 == 9) && p % 10 < 8) {
            foreground_ = SwapRedBlue(p % 10) + (p >= 90 ? 8 : 0);
        } else if (colors_ == ColorMode::Ansi16 && (p / 10 == 4 || p / 10 == 10) && p % 10 < 8) {
            background_ = SwapRedBlue(p % 10) + (p >= 100 ? 8 : 0);
        } else if (colors_ == ColorMode::TrueColor && (p == 38 || p == 48) &&
                   k + 4 < params.size() && params[k + 1] == 2) {
            const int index = VgaIndex(params[k + 2], params[k + 3], params[k + 4]);
            if (index < 0) return Fail("a 24-bit colour outside the VGA palette");
            (p == 38 ? foreground_ : background_) = index;
            k += 4;
        } else {
            return Fail("SGR " + std::to_string(p));
        }
    }
    return true;
}

bool EmulatedScreen::Glyph(std::string_view bytes, size_t& i) {
    const uint8_t lead = static_cast<uint8_t>(bytes[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else {
        return Fail("a byte that starts no glyph");
    }
    if (i + length > bytes.size()) return Fail("a glyph cut short");
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = static_cast<uint8_t>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) return Fail("a glyph cut short");
        // Each continuation byte adds six bits: E2 94 80 gives ((2 << 6 | 0x14) << 6) | 0 =
        // 0x2500.
        code = code << 6 | (next & 0x3F);
    }
    i += length;
    // Code points 0x80-0x9F are rejected before the code page lookup.
    if (code >= 0x80 && code <= 0x9F) return Fail("a C1 control as a glyph");
    const auto byte = UnicodeToCp437(code);
    if (!byte) return Fail("a character outside code page 437");
    uint8_t attr = 0;
    if (colors_ == ColorMode::Monochrome) {
        // Bold and reverse map to 0F, 70 or 78; neither gives 07.
        attr = bold_ ? (reverse_ ? 0x78 : 0x0F) : (reverse_ ? 0x70 : 0x07);
    } else if (foreground_ < 0 || background_ < 0) {
        return Fail("a glyph in the terminal's default colours");
    } else {
        // Foreground goes in the low nibble and background in the high one.
        attr = static_cast<uint8_t>(foreground_ | background_ << 4);
    }
    if (pendingWrap_) return Fail("a glyph right after the last column");
    cells_.At(x_, y_) = Cell{*byte, attr};
    painted_[static_cast<size_t>(y_) * cells_.Width() + x_] = 1;
    // With autowrap off, writing the last column leaves the cursor there with pendingWrap_ set
    // instead of moving on.
    if (x_ == cells_.Width() - 1) {
        pendingWrap_ = true;
    } else {
        ++x_;
    }
    return true;
}

// Erases `count` cells from the cursor on; the cursor stays.
bool EmulatedScreen::Erase(int count) {
    if (pendingWrap_) return Fail("an erase right after the last column");
    BlankCells(y_, x_, x_ + count);
    return true;
}

void EmulatedScreen::ScrollUp(int lines) {
    // The count is clamped to the region height, so a larger scroll blanks the whole region.
    const int count = std::min(lines, bottom_ - top_ + 1);
    const size_t width = static_cast<size_t>(cells_.Width());
    // Rows are copied downward from top_, so each source row is read before it is overwritten.
    // painted_ shifts with the cells.
    for (int y = top_; y + count <= bottom_; ++y) {
        std::memcpy(cells_.Row(y), cells_.Row(y + count), sizeof(Cell) * width);
        std::memcpy(&painted_[y * width], &painted_[(y + count) * width], width);
    }
    for (int y = bottom_ - count + 1; y <= bottom_; ++y) Blank(y);
}

void EmulatedScreen::ScrollDown(int lines) {
    const int count = std::min(lines, bottom_ - top_ + 1);
    const size_t width = static_cast<size_t>(cells_.Width());
    // When scrolling down, rows are copied from the bottom up for the same reason.
    for (int y = bottom_; y - count >= top_; --y) {
        std::memcpy(cells_.Row(y), cells_.Row(y - count), sizeof(Cell) * width);
        std::memcpy(&painted_[y * width], &painted_[(y - count) * width], width);
    }
    for (int y = top_; y < top_ + count; ++y) Blank(y);
}

void EmulatedScreen::Blank(int y) {
    BlankCells(y, 0, cells_.Width());
}

// Cells x0..x1-1 of row y as a terminal erases them: blanks in the colours in force on a
// back-colour-erase terminal (colours set, not monochrome), otherwise in the default colours.
void EmulatedScreen::BlankCells(int y, int x0, int x1) {
    const size_t width = static_cast<size_t>(cells_.Width());
    // If these conditions fail, the blank is 07 and unpainted. If they hold, it is painted in the
    // colours in force.
    const bool coloured = backColorErase_ && colors_ != ColorMode::Monochrome &&
                          foreground_ >= 0 && background_ >= 0;
    const Cell blank{' ', static_cast<uint8_t>(coloured ? foreground_ | background_ << 4 : 0x07)};
    std::fill(cells_.Row(y) + x0, cells_.Row(y) + x1, blank);
    std::fill(&painted_[y * width + static_cast<size_t>(x0)],
              &painted_[y * width + static_cast<size_t>(x1)], coloured ? 1 : 0);
}

}  // namespace term

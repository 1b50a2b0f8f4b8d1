#include "framework/platform/frame_encoder.h"

#include <cstring>

#include "framework/platform/cp437.h"

namespace term {
namespace {

static_assert(sizeof(Cell) == 2, "rows are compared with memcmp");

// Re-sending up to this many unchanged cells can be cheaper than a cursor move.
constexpr int kMaxResend = 4;

constexpr char kBeginSync[] = "\x1b[?2026h";
constexpr char kEndSync[] = "\x1b[?2026l";

// SGR numbers of the PC colours (IRGB order) as ANSI colours: 30-37/90-97 foreground.
constexpr uint8_t kAnsiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                         90, 94, 92, 96, 91, 95, 93, 97};

struct Rgb {
    uint8_t r, g, b;
};

// The classic VGA text-mode palette.
constexpr Rgb kVga[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Perceived brightness of a PC colour (ITU-R BT.601 weights, times 1000).
int Luma(int colour) {
    const Rgb& c = kVga[colour & 15];
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

// Monochrome rendition bits.
constexpr uint16_t kMonoBold = 1;
constexpr uint16_t kMonoReverse = 2;

int Digits(unsigned value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

void AppendNumber(std::string& out, unsigned value) {
    char buffer[10];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (length > 0) out += buffer[--length];
}

void AppendCsiNumber(std::string& out, unsigned value, char final) {
    out += "\x1b[";
    AppendNumber(out, value);
    out += final;
}

void AppendRgb(std::string& out, int selector, int colour) {
    const Rgb& c = kVga[colour & 15];
    AppendNumber(out, static_cast<unsigned>(selector));
    out += ";2;";
    AppendNumber(out, c.r);
    out += ';';
    AppendNumber(out, c.g);
    out += ';';
    AppendNumber(out, c.b);
}

}  // namespace

FrameEncoder::FrameEncoder(ColorMode colors, CursorShapeStyle shapeStyle)
    : colors_(colors), shapeStyle_(shapeStyle) {}

void FrameEncoder::SetColors(ColorMode colors) {
    colors_ = colors;
    Invalidate();
}

void FrameEncoder::Invalidate() {
    valid_ = false;
    posKnown_ = false;
    sgrKnown_ = false;
    visibilityKnown_ = false;
    shapeKnown_ = false;
}

size_t FrameEncoder::Encode(const ScreenBuffer& back, const CursorState& cursor, std::string& out) {
    body_.clear();
    const bool full = !valid_ || back.Size() != front_.Size();
    const int width = back.Width();
    if (full) {
        if (front_.Size() != back.Size()) front_.Resize(back.Size());
        Invalidate();
        body_ += "\x1b[0m\x1b[2J";
        // After SGR 0 a monochrome terminal is in exactly the state of attribute key 0; colour
        // terminals show their default colours, which no attribute stands for.
        if (colors_ == ColorMode::Monochrome) {
            sgrKnown_ = true;
            sgr_ = 0;
        }
    }
    for (int y = 0; y < back.Height(); ++y) {
        const Cell* row = back.Row(y);
        Cell* shown = front_.Row(y);
        if (!full && std::memcmp(row, shown, sizeof(Cell) * static_cast<size_t>(width)) == 0) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (!full && row[x] == shown[x]) continue;
            MoveTo(x, y, row);
            PutCell(row[x]);
            shown[x] = row[x];
        }
    }
    valid_ = true;
    PlaceCursor(cursor, back);

    const size_t before = out.size();
    if (body_.size() >= kSyncMinBytes) {
        out += kBeginSync;
        out += body_;
        out += kEndSync;
    } else {
        out += body_;
    }
    lastFrameBytes_ = out.size() - before;
    totalBytes_ += lastFrameBytes_;
    return lastFrameBytes_;
}

// Moves the terminal's cursor to (x, y) by the cheapest of: re-sending a few unchanged cells of
// `row` that need no colour change, CR, CR LF, LF, CUF, CHA and CUP.
void FrameEncoder::MoveTo(int x, int y, const Cell* row) {
    if (posKnown_ && posY_ == y && posX_ == x) return;
    if (posKnown_ && posY_ == y) {
        if (x > posX_) {
            const int gap = x - posX_;
            const size_t forward = gap == 1 ? 3 : 3 + static_cast<size_t>(Digits(gap));
            const size_t column = 3 + static_cast<size_t>(Digits(x + 1));
            if (gap <= kMaxResend && sgrKnown_ && row != nullptr) {
                size_t resend = 0;
                bool sameColours = true;
                for (int i = posX_; i < x; ++i) {
                    if (SgrKey(row[i].attr) != sgr_) {
                        sameColours = false;
                        break;
                    }
                    resend += Cp437ToUtf8(row[i].ch).size();
                }
                if (sameColours && resend <= forward && resend <= column) {
                    for (int i = posX_; i < x; ++i) body_ += Cp437ToUtf8(row[i].ch);
                    posX_ = x;
                    return;
                }
            }
            if (forward <= column) {
                if (gap == 1)
                    body_ += "\x1b[C";
                else
                    AppendCsiNumber(body_, static_cast<unsigned>(gap), 'C');
            } else {
                AppendCsiNumber(body_, static_cast<unsigned>(x + 1), 'G');
            }
        } else if (x == 0) {
            body_ += '\r';
        } else {
            AppendCsiNumber(body_, static_cast<unsigned>(x + 1), 'G');
        }
    } else if (posKnown_ && y == posY_ + 1 && x == 0) {
        body_ += "\r\n";  // LF never scrolls here: the row below exists
    } else if (posKnown_ && y == posY_ + 1 && x == posX_) {
        body_ += '\n';
    } else if (x == 0) {
        if (y == 0)
            body_ += "\x1b[H";
        else
            AppendCsiNumber(body_, static_cast<unsigned>(y + 1), 'H');
    } else {
        body_ += "\x1b[";
        AppendNumber(body_, static_cast<unsigned>(y + 1));
        body_ += ';';
        AppendNumber(body_, static_cast<unsigned>(x + 1));
        body_ += 'H';
    }
    posKnown_ = true;
    posX_ = x;
    posY_ = y;
}

// What an attribute looks like in the current colour mode: two attributes with the same key
// need no SGR between them.
uint16_t FrameEncoder::SgrKey(uint8_t attr) const {
    if (colors_ != ColorMode::Monochrome) return attr;
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    uint16_t key = 0;
    if (foreground & 8) key |= kMonoBold;
    if (Luma(background) > Luma(foreground)) key |= kMonoReverse;
    return key;
}

// Emits the SGR that selects `attr` if it is not in force: 16 ANSI colours (bit 7 gives the
// bright background), the VGA colours as 24-bit RGB, or bold and reverse video in monochrome.
void FrameEncoder::SetAttribute(uint8_t attr) {
    const uint16_t key = SgrKey(attr);
    if (sgrKnown_ && key == sgr_) return;
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    const bool setForeground = !sgrKnown_ || (sgr_ & 0x0F) != foreground;
    const bool setBackground = !sgrKnown_ || (sgr_ >> 4) != background;
    switch (colors_) {
        case ColorMode::Ansi16:
            body_ += "\x1b[";
            if (setForeground) AppendNumber(body_, kAnsiForeground[foreground]);
            if (setForeground && setBackground) body_ += ';';
            if (setBackground) AppendNumber(body_, kAnsiForeground[background] + 10u);
            body_ += 'm';
            break;
        case ColorMode::TrueColor:
            body_ += "\x1b[";
            if (setForeground) AppendRgb(body_, 38, foreground);
            if (setForeground && setBackground) body_ += ';';
            if (setBackground) AppendRgb(body_, 48, background);
            body_ += 'm';
            break;
        case ColorMode::Monochrome: {
            const bool adding = sgrKnown_ && (key & sgr_) == sgr_;
            body_ += adding ? "\x1b[" : "\x1b[0";
            const uint16_t add = adding ? static_cast<uint16_t>(key & ~sgr_) : key;
            bool first = adding;
            if (add & kMonoBold) {
                body_ += first ? "1" : ";1";
                first = false;
            }
            if (add & kMonoReverse) body_ += first ? "7" : ";7";
            body_ += 'm';
            break;
        }
    }
    sgrKnown_ = true;
    sgr_ = key;
}

void FrameEncoder::PutCell(const Cell& cell) {
    SetAttribute(cell.attr);
    body_ += Cp437ToUtf8(cell.ch);
    if (++posX_ >= front_.Width()) posKnown_ = false;  // pending wrap: the position is unknown
}

void FrameEncoder::PlaceCursor(const CursorState& cursor, const ScreenBuffer& back) {
    const bool visible = cursor.visible && back.InBounds(cursor.x, cursor.y);
    if (!visible) {
        if (!visibilityKnown_ || cursorVisible_) body_ += "\x1b[?25l";
        visibilityKnown_ = true;
        cursorVisible_ = false;
        return;
    }
    MoveTo(cursor.x, cursor.y, nullptr);
    if (!shapeKnown_ || cursorBlock_ != cursor.block) {
        if (shapeStyle_ == CursorShapeStyle::LinuxConsole) {
            body_ += cursor.block ? "\x1b[?6c" : "\x1b[?2c";
        } else {
            body_ += cursor.block ? "\x1b[2 q" : "\x1b[4 q";
        }
        shapeKnown_ = true;
        cursorBlock_ = cursor.block;
    }
    if (!visibilityKnown_ || !cursorVisible_) body_ += "\x1b[?25h";
    visibilityKnown_ = true;
    cursorVisible_ = true;
}

}  // namespace term

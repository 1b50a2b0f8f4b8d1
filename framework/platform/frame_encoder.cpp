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

// Perceived brightness of a PC colour (ITU-R BT.601 weights, times 1000).
int Luma(int colour) {
    const Rgb& c = VgaColour(colour);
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
    const Rgb& c = VgaColour(colour);
    AppendNumber(out, static_cast<unsigned>(selector));
    out += ";2;";
    AppendNumber(out, c.r);
    out += ';';
    AppendNumber(out, c.g);
    out += ';';
    AppendNumber(out, c.b);
}

}  // namespace

const Rgb& VgaColour(int colour) {
    static constexpr Rgb kVga[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    return kVga[colour & 15];
}

uint8_t MonochromeLook(uint8_t attr) {
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    uint8_t look = 0x07;
    if (foreground & 8) look = 0x0F;
    if (Luma(background) > Luma(foreground))
        look = static_cast<uint8_t>(look == 0x0F ? 0x78 : 0x70);
    return look;
}

FrameEncoder::FrameEncoder(ColorMode colors, TerminalDialect dialect)
    : colors_(colors), dialect_(dialect) {}

void FrameEncoder::SetColors(ColorMode colors) {
    colors_ = colors;
    Invalidate();
}

void FrameEncoder::Invalidate() {
    valid_ = false;
    tracked_ = Tracked{};
}

size_t FrameEncoder::Encode(const ScreenBuffer& back, const CursorState& cursor, std::string& out) {
    body_.clear();
    shifts_.clear();
    const bool full = !valid_ || back.Size() != front_.Size();
    if (full) {
        if (front_.Size() != back.Size()) front_.Resize(back.Size());
        Invalidate();
        body_ += "\x1b[0m\x1b[2J";
        // After SGR 0 a monochrome terminal is in exactly the state of attribute key 0; colour
        // terminals show their default colours, which no attribute stands for.
        if (colors_ == ColorMode::Monochrome) {
            tracked_.sgrKnown = true;
            tracked_.sgr = 0;
        }
        WriteCells(back, front_, nullptr, Repaint::EveryCell);
        PlaceCursor(cursor, back);
    } else if (lineShifts_ && planner_.Plan(back, front_, dialect_, shifts_, moved_, exposed_)) {
        // Build the frame both ways and keep the shorter; either way the terminal ends up
        // showing `back`.
        const Tracked start = tracked_;
        for (const LineShift& shift : shifts_) AppendLineShift(body_, shift, dialect_);
        // Setting and resetting the scroll region leaves the cursor at home.
        tracked_.posKnown = true;
        tracked_.posX = 0;
        tracked_.posY = 0;
        WriteCells(back, moved_, &exposed_, Repaint::ChangedCells);
        PlaceCursor(cursor, back);
        const Tracked shifted = tracked_;
        shiftedBody_.swap(body_);
        body_.clear();
        tracked_ = start;
        WriteCells(back, front_, nullptr, Repaint::ChangedCells);
        PlaceCursor(cursor, back);
        if (shiftedBody_.size() < body_.size()) {
            body_.swap(shiftedBody_);
            tracked_ = shifted;
        } else {
            shifts_.clear();
        }
    } else {
        WriteCells(back, front_, nullptr, Repaint::ChangedCells);
        PlaceCursor(cursor, back);
    }
    valid_ = true;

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

void FrameEncoder::WriteCells(const ScreenBuffer& back, ScreenBuffer& shown,
                              const std::vector<uint8_t>* exposed, Repaint repaint) {
    const int width = back.Width();
    for (int y = 0; y < back.Height(); ++y) {
        const Cell* row = back.Row(y);
        Cell* cells = shown.Row(y);
        const bool whole = repaint == Repaint::EveryCell ||
                           (exposed != nullptr && (*exposed)[static_cast<size_t>(y)] != 0);
        if (!whole && std::memcmp(row, cells, sizeof(Cell) * static_cast<size_t>(width)) == 0) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (!whole && row[x] == cells[x]) continue;
            MoveTo(x, y, row);
            PutCell(row[x]);
            cells[x] = row[x];
        }
    }
}

// Moves the terminal's cursor to (x, y) by the cheapest of: re-sending a few unchanged cells of
// `row` that need no colour change, CR, CR LF, LF, CUF, CHA and CUP.
void FrameEncoder::MoveTo(int x, int y, const Cell* row) {
    if (tracked_.posKnown && tracked_.posY == y && tracked_.posX == x) return;
    if (tracked_.posKnown && tracked_.posY == y) {
        if (x > tracked_.posX) {
            const int gap = x - tracked_.posX;
            const size_t forward = gap == 1 ? 3 : 3 + static_cast<size_t>(Digits(gap));
            const size_t column = 3 + static_cast<size_t>(Digits(x + 1));
            if (gap <= kMaxResend && tracked_.sgrKnown && row != nullptr) {
                size_t resend = 0;
                bool sameColours = true;
                for (int i = tracked_.posX; i < x; ++i) {
                    if (SgrKey(row[i].attr) != tracked_.sgr) {
                        sameColours = false;
                        break;
                    }
                    resend += Cp437ToUtf8(row[i].ch).size();
                }
                if (sameColours && resend <= forward && resend <= column) {
                    for (int i = tracked_.posX; i < x; ++i) body_ += Cp437ToUtf8(row[i].ch);
                    tracked_.posX = x;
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
    } else if (tracked_.posKnown && y == tracked_.posY + 1 && x == 0) {
        body_ += "\r\n";  // LF never scrolls here: the row below exists
    } else if (tracked_.posKnown && y == tracked_.posY + 1 && x == tracked_.posX) {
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
    tracked_.posKnown = true;
    tracked_.posX = x;
    tracked_.posY = y;
}

// What an attribute looks like in the current colour mode: two attributes with the same key
// need no SGR between them.
uint16_t FrameEncoder::SgrKey(uint8_t attr) const {
    if (colors_ != ColorMode::Monochrome) return attr;
    const uint8_t look = MonochromeLook(attr);
    uint16_t key = 0;
    if (look & 0x08) key |= kMonoBold;
    if (look & 0x70) key |= kMonoReverse;
    return key;
}

// Emits the SGR that selects `attr` if it is not in force: 16 ANSI colours (bit 7 gives the
// bright background), the VGA colours as 24-bit RGB, or bold and reverse video in monochrome.
void FrameEncoder::SetAttribute(uint8_t attr) {
    const uint16_t key = SgrKey(attr);
    if (tracked_.sgrKnown && key == tracked_.sgr) return;
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    const bool setForeground = !tracked_.sgrKnown || (tracked_.sgr & 0x0F) != foreground;
    const bool setBackground = !tracked_.sgrKnown || (tracked_.sgr >> 4) != background;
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
            const bool adding = tracked_.sgrKnown && (key & tracked_.sgr) == tracked_.sgr;
            body_ += adding ? "\x1b[" : "\x1b[0";
            const uint16_t add = adding ? static_cast<uint16_t>(key & ~tracked_.sgr) : key;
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
    tracked_.sgrKnown = true;
    tracked_.sgr = key;
}

void FrameEncoder::PutCell(const Cell& cell) {
    SetAttribute(cell.attr);
    body_ += Cp437ToUtf8(cell.ch);
    if (++tracked_.posX >= front_.Width())
        tracked_.posKnown = false;  // pending wrap: the position is unknown
}

void FrameEncoder::PlaceCursor(const CursorState& cursor, const ScreenBuffer& back) {
    const bool visible = cursor.visible && back.InBounds(cursor.x, cursor.y);
    if (!visible) {
        if (!tracked_.visibilityKnown || tracked_.cursorVisible) body_ += "\x1b[?25l";
        tracked_.visibilityKnown = true;
        tracked_.cursorVisible = false;
        return;
    }
    MoveTo(cursor.x, cursor.y, nullptr);
    if (!tracked_.shapeKnown || tracked_.cursorBlock != cursor.block) {
        if (dialect_ == TerminalDialect::LinuxConsole) {
            body_ += cursor.block ? "\x1b[?6c" : "\x1b[?2c";
        } else {
            body_ += cursor.block ? "\x1b[2 q" : "\x1b[4 q";
        }
        tracked_.shapeKnown = true;
        tracked_.cursorBlock = cursor.block;
    }
    if (!tracked_.visibilityKnown || !tracked_.cursorVisible) body_ += "\x1b[?25h";
    tracked_.visibilityKnown = true;
    tracked_.cursorVisible = true;
}

}  // namespace term

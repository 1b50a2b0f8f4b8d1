#include "framework/platform/frame_encoder.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/cp437.h"

namespace term {
namespace {

static_assert(sizeof(Cell) == 2, "rows are compared with memcmp");

// Re-sending up to this many unchanged cells can be cheaper than a cursor move.
constexpr int kMaxResend = 4;
// Changed cells further apart than this are separate runs, which may be written in any order.
constexpr int kRunGap = 8;
// Frames with more runs than this, and full repaints, are written row by row: ordering them
// would cost more time than the bytes it saves.
constexpr size_t kMaxOrderedRuns = 48;
// The shortest erase (EL, or ECH of one cell) takes this many bytes.
constexpr size_t kMinErase = 3;
// Estimated bytes of the cursor move after an erase that leaves cells to write behind it.
constexpr size_t kMoveAfterErase = 5;
// A move to the cursor's final place of at most this many bytes is made on the way.
constexpr size_t kMaxVisitStep = 3;
// Line feeds (or reverse indexes) at the margin are cheaper than SU (SD) up to this many lines.
constexpr int kMaxMarginFeeds = 3;

constexpr char kSaveCursor[] = "\x1b" "7";
constexpr char kRestoreCursor[] = "\x1b" "8";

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
    save_ = SavePoint{};
    targetVisible_ = cursor.visible && back.InBounds(cursor.x, cursor.y);
    targetX_ = cursor.x;
    targetY_ = cursor.y;
    const bool full = !valid_ || back.Size() != front_.Size();
    if (full) {
        if (front_.Size() != back.Size()) front_.Resize(back.Size());
        Invalidate();
        // A scroll region left from before (a resize may or may not have reset it) goes first.
        if (regionEverSet_) body_ += "\x1b[r";
        tracked_.regionKnown = true;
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
        for (const LineShift& shift : shifts_) ShiftLines(shift);
        if (backColorErase_ && colors_ != ColorMode::Monochrome && tracked_.sgrKnown) {
            // The rows scrolled in are blanks in the colours in force: known, not repainted.
            const Cell blank{' ', static_cast<uint8_t>(tracked_.sgr)};
            for (int y = 0; y < back.Height(); ++y) {
                if (exposed_[static_cast<size_t>(y)] == 0) continue;
                std::fill_n(moved_.Row(y), back.Width(), blank);
                exposed_[static_cast<size_t>(y)] = 0;
            }
        }
        NoteSavePoint();
        WriteCells(back, moved_, &exposed_, Repaint::ChangedCells);
        PlaceCursor(cursor, back);
        const Tracked shifted = tracked_;
        shiftedBody_.swap(body_);
        body_.clear();
        tracked_ = start;
        save_ = SavePoint{};
        NoteSavePoint();
        WriteCells(back, front_, nullptr, Repaint::ChangedCells);
        PlaceCursor(cursor, back, true);
        if (shiftedBody_.size() < body_.size()) {
            body_.swap(shiftedBody_);
            tracked_ = shifted;
            if (tracked_.regionTop >= 0) regionEverSet_ = true;
        } else {
            shifts_.clear();
        }
    } else {
        NoteSavePoint();
        WriteCells(back, front_, nullptr, Repaint::ChangedCells);
        PlaceCursor(cursor, back, true);
    }
    valid_ = true;

    const size_t before = out.size();
    if (synchronized_ && body_.size() >= kSyncMinBytes) {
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

// Scrolls rows top..bottom: the region is set only when it differs from the one in force (and
// stays set); a one-line scroll is a line feed at the bottom margin or a reverse index at the top
// one when the cursor stands there, otherwise SU or SD (IND or RI from the margin on the console).
void FrameEncoder::ShiftLines(const LineShift& shift) {
    if (!tracked_.regionKnown || tracked_.regionTop != shift.top ||
        tracked_.regionBottom != shift.bottom) {
        body_ += "\x1b[";
        AppendNumber(body_, static_cast<unsigned>(shift.top + 1));
        body_ += ';';
        AppendNumber(body_, static_cast<unsigned>(shift.bottom + 1));
        body_ += 'r';
        tracked_.regionKnown = true;
        tracked_.regionTop = shift.top;
        tracked_.regionBottom = shift.bottom;
        // Setting the region puts the cursor home.
        tracked_.posKnown = true;
        tracked_.posX = 0;
        tracked_.posY = 0;
    }
    const bool up = shift.lines > 0;
    const int count = up ? shift.lines : -shift.lines;
    const int margin = up ? shift.bottom : shift.top;
    const bool atMargin = tracked_.posKnown && tracked_.posY == margin;
    if (dialect_ == TerminalDialect::Xterm && !(atMargin && count <= kMaxMarginFeeds)) {
        // SU and SD leave the cursor where it is.
        body_ += "\x1b[";
        if (count != 1) AppendNumber(body_, static_cast<unsigned>(count));
        body_ += up ? 'S' : 'T';
        return;
    }
    if (!atMargin) {
        // The console has no SU/SD: index from the margin.
        MoveTo(0, margin, nullptr, -1);
    }
    for (int i = 0; i < count; ++i) {
        if (up) {
            body_ += dialect_ == TerminalDialect::Xterm ? "\n" : "\x1b" "D";
        } else {
            body_ += "\x1b" "M";
        }
    }
}

void FrameEncoder::WriteCells(const ScreenBuffer& back, ScreenBuffer& shown,
                              const std::vector<uint8_t>* exposed, Repaint repaint) {
    const int width = back.Width();
    runs_.clear();
    for (int y = 0; y < back.Height(); ++y) {
        const Cell* row = back.Row(y);
        const Cell* cells = shown.Row(y);
        const bool whole = repaint == Repaint::EveryCell ||
                           (exposed != nullptr && (*exposed)[static_cast<size_t>(y)] != 0);
        if (whole) {
            runs_.push_back(Run{y, 0, width - 1, true});
            continue;
        }
        if (std::memcmp(row, cells, sizeof(Cell) * static_cast<size_t>(width)) == 0) continue;
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == cells[x]) ++x;
            if (x == width) break;
            Run run{y, x, x, false};
            int gap = 0;
            for (++x; x < width && gap <= kRunGap; ++x) {
                if (row[x] == cells[x]) {
                    ++gap;
                } else {
                    run.x1 = x;
                    gap = 0;
                }
            }
            x = run.x1 + 1;
            runs_.push_back(run);
        }
    }
    if (repaint == Repaint::EveryCell || runs_.size() > kMaxOrderedRuns) {
        for (const Run& run : runs_) WriteRun(back, shown, run);
        return;
    }
    // Each time, the run that is cheapest to reach from where the last one left the cursor and
    // the colours (ties: the first in row order). The cursor's final place is visited on the way
    // when it is only a step away: the place and the colours there are saved, and restoring them
    // at the end costs less than a move from elsewhere.
    runDone_.assign(runs_.size(), 0);
    for (size_t written = 0; written < runs_.size();) {
        size_t best = runs_.size();
        size_t bestCost = 0;
        const bool weigh = runs_.size() - written > 1 || (targetVisible_ && !save_.valid);
        for (size_t i = 0; i < runs_.size(); ++i) {
            if (runDone_[i]) continue;
            if (!weigh) {
                best = i;
                break;
            }
            const Run& run = runs_[i];
            const Cell* row = back.Row(run.y);
            const size_t cost = MoveTo(run.x0, run.y, row, row[run.x0].attr, false);
            if (best == runs_.size() || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        const bool bestIsHere = tracked_.posKnown && runs_[best].y == tracked_.posY &&
                                runs_[best].x0 == tracked_.posX;
        if (targetVisible_ && !save_.valid && !bestIsHere) {
            const size_t visit = MoveTo(targetX_, targetY_, back.Row(targetY_), -1, false);
            if (visit <= kMaxVisitStep && visit < bestCost) {
                MoveTo(targetX_, targetY_, back.Row(targetY_), -1);
                NoteSavePoint();
                continue;
            }
        }
        runDone_[best] = 1;
        ++written;
        WriteRun(back, shown, runs_[best]);
    }
}

void FrameEncoder::WriteRun(const ScreenBuffer& back, ScreenBuffer& shown, const Run& run) {
    const Cell* row = back.Row(run.y);
    Cell* cells = shown.Row(run.y);
    // Cells of a whole run before knownFrom are unknown: they are written even where `shown`
    // happens to hold the same; an erase makes the cells it covers known.
    int knownFrom = run.whole ? run.x1 + 1 : run.x0;
    int written = run.x0;  // cells before this are part of blanks found not worth erasing
    for (int x = run.x0; x <= run.x1; ++x) {
        if (x >= knownFrom && row[x] == cells[x]) continue;
        if (!tracked_.posKnown || tracked_.posX != x || tracked_.posY != run.y) {
            MoveTo(x, run.y, row, row[x].attr);
        }
        SetAttribute(row[x].attr);
        const bool blank = row[x].ch == ' ' || row[x].ch == 0;
        if (blank && x >= written && backColorErase_ && colors_ != ColorMode::Monochrome) {
            const int erased = EraseBlanks(row, cells, x, run.x1, knownFrom, back.Width(), written);
            if (erased > x) {
                knownFrom = std::min(knownFrom, x);
                x = erased - 1;
                continue;
            }
        }
        PutCell(row[x]);
        cells[x] = row[x];
    }
}

// With the colours of row[x] in force and the cursor at x: erases the run of cells equal to the
// blank row[x] by ECH, or by EL when every cell after the run is either the same blank or has
// to be written anyway, where that takes fewer bytes than writing the blanks.
int FrameEncoder::EraseBlanks(const Cell* row, Cell* shown, int x, int x1, int knownFrom,
                              int width, int& written) {
    const Cell blank = row[x];
    written = x + 1;
    if (!backColorErase_ || colors_ == ColorMode::Monochrome || (blank.ch != ' ' && blank.ch != 0))
        return x;
    auto mustWrite = [&](int i) { return i < knownFrom || row[i] != shown[i]; };
    int end = x;
    size_t plain = 0;
    while (end <= x1 && row[end] == blank) {
        if (mustWrite(end)) plain = static_cast<size_t>(end - x) + 1;  // spaces up to here
        ++end;
    }
    const int count = end - x;
    written = end;  // when the blanks are written, they are written as one
    if (plain <= kMinErase) return x;  // no erase is shorter than a few blanks
    // Cells after the run that are written anyway, and whether EL would wipe one that is right.
    bool writeAfter = false;
    bool lineClear = true;
    for (int i = end; i < width && lineClear; ++i) {
        if (row[i] == blank) continue;
        if (i <= x1 && mustWrite(i)) {
            writeAfter = true;
        } else {
            lineClear = false;
        }
    }
    // EL is never longer than ECH.
    const bool eraseLine = lineClear;
    size_t erase = eraseLine || count == 1
                       ? kMinErase
                       : kMinErase + static_cast<size_t>(Digits(static_cast<unsigned>(count)));
    const bool moreAfter = eraseLine ? writeAfter : [&] {
        for (int i = end; i <= x1; ++i) {
            if (mustWrite(i)) return true;
        }
        return false;
    }();
    if (moreAfter) erase += kMoveAfterErase;
    if (erase >= plain) return x;
    if (eraseLine) {
        body_ += "\x1b[K";
        for (int i = x; i < width; ++i) shown[i] = blank;
        return end;
    }
    if (count == 1) {
        body_ += "\x1b[X";
    } else {
        AppendCsiNumber(body_, static_cast<unsigned>(count), 'X');
    }
    for (int i = x; i < end; ++i) shown[i] = blank;
    return end;
}

size_t FrameEncoder::MoveTo(int x, int y, const Cell* row, int nextAttr, bool emit) {
    if (tracked_.posKnown && tracked_.posY == y && tracked_.posX == x) {
        if (nextAttr < 0 || emit) return 0;
        sgrScratch_.clear();
        AppendSgr(tracked_, static_cast<uint8_t>(nextAttr), sgrScratch_);
        return sgrScratch_.size();
    }
    moveScratch_.clear();
    AppendMove(tracked_, x, y, row, moveScratch_);
    size_t plain = moveScratch_.size();
    if (nextAttr >= 0) {
        sgrScratch_.clear();
        AppendSgr(tracked_, static_cast<uint8_t>(nextAttr), sgrScratch_);
        plain += sgrScratch_.size();
    }
    if (save_.valid) {
        const Tracked& saved = save_.state;
        restoreScratch_.clear();
        if (saved.posX != x || saved.posY != y) AppendMove(saved, x, y, row, restoreScratch_);
        size_t restore = (save_.written ? 2 : 4) + restoreScratch_.size();
        if (nextAttr >= 0) {
            sgrScratch_.clear();
            AppendSgr(saved, static_cast<uint8_t>(nextAttr), sgrScratch_);
            restore += sgrScratch_.size();
        }
        if (restore < plain) {
            if (emit) {
                Restore();
                body_ += restoreScratch_;
                tracked_.posKnown = true;
                tracked_.posX = x;
                tracked_.posY = y;
            }
            return restore;
        }
    }
    if (emit) {
        body_ += moveScratch_;
        tracked_.posKnown = true;
        tracked_.posX = x;
        tracked_.posY = y;
    }
    return plain;
}

// Appends the cheapest move from `from`'s position to (x, y) among: re-sending a few unchanged
// cells of `row` that need no colour change, CR, CUF and CHA within the row; LF to the row below
// (never at the scroll region's bottom margin, where it would scroll) followed by one of those;
// CUP.
void FrameEncoder::AppendMove(const Tracked& from, int x, int y, const Cell* row,
                              std::string& out) const {
    if (from.posKnown && from.posY == y) {
        AppendRowMove(from, x, row, out);
        return;
    }
    const size_t cup = x == 0 ? (y == 0 ? 3 : 3 + static_cast<size_t>(Digits(y + 1)))
                              : 4 + static_cast<size_t>(Digits(y + 1) + Digits(x + 1));
    const bool feedScrolls = from.regionTop >= 0 && from.posY == from.regionBottom;
    if (from.posKnown && y == from.posY + 1 && !feedScrolls) {
        const size_t start = out.size();
        out += '\n';
        Tracked below = from;
        below.posY = y;
        AppendRowMove(below, x, row, out);
        if (out.size() - start <= cup) return;
        out.resize(start);
    }
    if (x == 0) {
        if (y == 0)
            out += "\x1b[H";
        else
            AppendCsiNumber(out, static_cast<unsigned>(y + 1), 'H');
    } else {
        out += "\x1b[";
        AppendNumber(out, static_cast<unsigned>(y + 1));
        out += ';';
        AppendNumber(out, static_cast<unsigned>(x + 1));
        out += 'H';
    }
}

// Within the row: re-sending up to kMaxResend cells of `row` in the colours in force, CR, CUF or
// CHA, whichever is shortest.
void FrameEncoder::AppendRowMove(const Tracked& from, int x, const Cell* row,
                                 std::string& out) const {
    if (x == from.posX) return;
    if (x < from.posX) {
        if (x == 0) {
            out += '\r';
        } else {
            AppendCsiNumber(out, static_cast<unsigned>(x + 1), 'G');
        }
        return;
    }
    const int gap = x - from.posX;
    const size_t forward = gap == 1 ? 3 : 3 + static_cast<size_t>(Digits(gap));
    const size_t column = 3 + static_cast<size_t>(Digits(x + 1));
    if (gap <= kMaxResend && from.sgrKnown && row != nullptr) {
        size_t resend = 0;
        bool sameColours = true;
        for (int i = from.posX; i < x; ++i) {
            if (SgrKey(row[i].attr) != from.sgr) {
                sameColours = false;
                break;
            }
            resend += Cp437ToUtf8(row[i].ch).size();
        }
        if (sameColours && resend <= forward && resend <= column) {
            for (int i = from.posX; i < x; ++i) out += Cp437ToUtf8(row[i].ch);
            return;
        }
    }
    if (forward <= column) {
        if (gap == 1)
            out += "\x1b[C";
        else
            AppendCsiNumber(out, static_cast<unsigned>(gap), 'C');
    } else {
        AppendCsiNumber(out, static_cast<unsigned>(x + 1), 'G');
    }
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

// Appends the SGR that selects `attr` after `from`'s colours, nothing when it is in force: 16
// ANSI colours (bit 7 gives the bright background), the VGA colours as 24-bit RGB, or bold and
// reverse video in monochrome.
void FrameEncoder::AppendSgr(const Tracked& from, uint8_t attr, std::string& out) const {
    const uint16_t key = SgrKey(attr);
    if (from.sgrKnown && key == from.sgr) return;
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    const bool setForeground = !from.sgrKnown || (from.sgr & 0x0F) != foreground;
    const bool setBackground = !from.sgrKnown || (from.sgr >> 4) != background;
    switch (colors_) {
        case ColorMode::Ansi16:
            out += "\x1b[";
            if (setForeground) AppendNumber(out, kAnsiForeground[foreground]);
            if (setForeground && setBackground) out += ';';
            if (setBackground) AppendNumber(out, kAnsiForeground[background] + 10u);
            out += 'm';
            break;
        case ColorMode::TrueColor:
            out += "\x1b[";
            if (setForeground) AppendRgb(out, 38, foreground);
            if (setForeground && setBackground) out += ';';
            if (setBackground) AppendRgb(out, 48, background);
            out += 'm';
            break;
        case ColorMode::Monochrome: {
            const bool adding = from.sgrKnown && (key & from.sgr) == from.sgr;
            out += adding ? "\x1b[" : "\x1b[0";
            const uint16_t add = adding ? static_cast<uint16_t>(key & ~from.sgr) : key;
            bool first = adding;
            if (add & kMonoBold) {
                out += first ? "1" : ";1";
                first = false;
            }
            if (add & kMonoReverse) out += first ? "7" : ";7";
            out += 'm';
            break;
        }
    }
}

void FrameEncoder::SetAttribute(uint8_t attr) {
    const uint16_t key = SgrKey(attr);
    if (tracked_.sgrKnown && key == tracked_.sgr) return;
    AppendSgr(tracked_, attr, body_);
    tracked_.sgrKnown = true;
    tracked_.sgr = key;
}

// Writes a cell whose colours are in force.
void FrameEncoder::PutCell(const Cell& cell) {
    body_ += Cp437ToUtf8(cell.ch);
    if (++tracked_.posX >= front_.Width()) {
        tracked_.posKnown = false;  // pending wrap: the position is unknown
    } else {
        NoteSavePoint();
    }
}

// The first time the frame stands where the cursor ends, its state is the save point.
void FrameEncoder::NoteSavePoint() {
    if (save_.valid || !targetVisible_ || !tracked_.posKnown) return;
    if (tracked_.posX != targetX_ || tracked_.posY != targetY_) return;
    save_.valid = true;
    save_.offset = body_.size();
    save_.state = tracked_;
}

// Returns to the save point: the DECSC goes in where the frame passed it, the first time.
void FrameEncoder::Restore() {
    if (!save_.written) {
        body_.insert(save_.offset, kSaveCursor);
        save_.written = true;
    }
    body_ += kRestoreCursor;
    const Tracked& saved = save_.state;
    tracked_.posKnown = true;
    tracked_.posX = saved.posX;
    tracked_.posY = saved.posY;
    tracked_.sgrKnown = saved.sgrKnown;
    tracked_.sgr = saved.sgr;
}

void FrameEncoder::PlaceCursor(const CursorState& cursor, const ScreenBuffer& back,
                               bool resetRegion) {
    const bool visible = cursor.visible && back.InBounds(cursor.x, cursor.y);
    if (resetRegion && visible && save_.valid && tracked_.regionKnown && tracked_.regionTop >= 0) {
        // The frame scrolled nothing: the region goes (its bottom margin would turn a line feed
        // into a scroll) while the cursor comes back from the save point anyway.
        body_ += "\x1b[r";
        tracked_.regionTop = -1;
        tracked_.regionBottom = -1;
        tracked_.posKnown = true;
        tracked_.posX = 0;
        tracked_.posY = 0;
    }
    if (!visible) {
        if (!tracked_.visibilityKnown || tracked_.cursorVisible) body_ += "\x1b[?25l";
        tracked_.visibilityKnown = true;
        tracked_.cursorVisible = false;
        return;
    }
    MoveTo(cursor.x, cursor.y, nullptr, -1);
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

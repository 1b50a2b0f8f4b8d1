#include "framework/platform/line_shifts.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/platform/cp437.h"

namespace term {
namespace {

// Estimated bytes of a cursor move to a run of changed cells (a CUP is 4 to 8 bytes).
constexpr int kMoveCost = 6;
// A gap of up to this many unchanged cells is re-sent rather than skipped, as the encoder does.
constexpr int kMaxResend = 4;
// Distances tried per planned shift: the ones most rows vote for.
constexpr int kCandidates = 3;
// Frames whose changed spans hold fewer cells than this are sent as they are: moving rows could
// not save the bytes of the scroll commands and of the row they expose.
constexpr int kMinShiftCells = 16;
constexpr uint64_t kHashBase = 0x100000001B3ull;
// IND and RI: the cursor moves a row down or up, scrolling the region at its margin.
constexpr char kIndex[] = {'\x1b', 'D', '\0'};
constexpr char kReverseIndex[] = {'\x1b', 'M', '\0'};

uint64_t CellKey(const Cell& cell) {
    return (static_cast<uint64_t>(cell.attr) << 8 | cell.ch) + 1;
}

bool SameRow(const Cell* a, const Cell* b, int width) {
    return std::memcmp(a, b, sizeof(Cell) * static_cast<size_t>(width)) == 0;
}

// Estimated bytes that turn row `have` into `want`, and the first and last changed columns;
// `glyphBytes` holds the length of each byte's glyph.
int RowCost(const uint8_t* glyphBytes, const Cell* want, const Cell* have, int width,
            int* first = nullptr, int* last = nullptr) {
    int cost = 0;
    int previous = -1;
    int start = -1;
    for (int x = 0; x < width; ++x) {
        if (want[x] == have[x]) continue;
        if (previous < 0) {
            cost += kMoveCost;
            start = x;
        } else if (x - previous - 1 > kMaxResend) {
            cost += kMoveCost;
        } else {
            for (int i = previous + 1; i < x; ++i) cost += glyphBytes[want[i].ch];
        }
        cost += glyphBytes[want[x].ch];
        previous = x;
    }
    if (first != nullptr) *first = start;
    if (last != nullptr) *last = previous;
    return cost;
}

int FullRowCost(const uint8_t* glyphBytes, const Cell* want, int width) {
    int cost = kMoveCost;
    for (int x = 0; x < width; ++x) cost += glyphBytes[want[x].ch];
    return cost;
}

bool IsExposed(const std::vector<uint8_t>* exposed, int y) {
    return exposed != nullptr && (*exposed)[static_cast<size_t>(y)] != 0;
}

void AppendNumber(std::string& out, int value) {
    out += std::to_string(value);
}

}  // namespace

void AppendLineShift(std::string& out, const LineShift& shift, TerminalDialect dialect) {
    const int count = shift.lines > 0 ? shift.lines : -shift.lines;
    out += "\x1b[";
    AppendNumber(out, shift.top + 1);
    out += ';';
    AppendNumber(out, shift.bottom + 1);
    out += 'r';
    if (dialect == TerminalDialect::LinuxConsole) {
        // No SU/SD on the console: index at the bottom margin, reverse index at the top one.
        if (shift.lines > 0) {
            out += "\x1b[";
            AppendNumber(out, shift.bottom + 1);
            out += 'H';
        } else if (shift.top > 0) {
            out += "\x1b[";
            AppendNumber(out, shift.top + 1);
            out += 'H';
        }
        for (int i = 0; i < count; ++i) out += shift.lines > 0 ? kIndex : kReverseIndex;
    } else {
        out += "\x1b[";
        if (count != 1) AppendNumber(out, count);
        out += shift.lines > 0 ? 'S' : 'T';
    }
    out += "\x1b[r";
}

void ApplyLineShift(const LineShift& shift, ScreenBuffer& screen, std::vector<uint8_t>& exposed) {
    const size_t rowBytes = sizeof(Cell) * static_cast<size_t>(screen.Width());
    const int count = shift.lines > 0 ? shift.lines : -shift.lines;
    if (shift.lines > 0) {
        for (int y = shift.top; y + count <= shift.bottom; ++y) {
            std::memcpy(screen.Row(y), screen.Row(y + count), rowBytes);
            exposed[static_cast<size_t>(y)] = exposed[static_cast<size_t>(y + count)];
        }
        for (int y = std::max(shift.top, shift.bottom - count + 1); y <= shift.bottom; ++y) {
            exposed[static_cast<size_t>(y)] = 1;
        }
    } else {
        for (int y = shift.bottom; y - count >= shift.top; --y) {
            std::memcpy(screen.Row(y), screen.Row(y - count), rowBytes);
            exposed[static_cast<size_t>(y)] = exposed[static_cast<size_t>(y - count)];
        }
        for (int y = shift.top; y < std::min(shift.bottom + 1, shift.top + count); ++y) {
            exposed[static_cast<size_t>(y)] = 1;
        }
    }
}

LineShiftPlanner::LineShiftPlanner() {
    for (int i = 0; i < 256; ++i) {
        glyphBytes_[static_cast<size_t>(i)] =
            static_cast<uint8_t>(Cp437ToUtf8(static_cast<uint8_t>(i)).size());
    }
}

bool LineShiftPlanner::Plan(const ScreenBuffer& back, const ScreenBuffer& shown,
                            TerminalDialect dialect, std::vector<LineShift>& shifts,
                            ScreenBuffer& moved, std::vector<uint8_t>& exposed) {
    shifts.clear();
    full_.clear();
    if (back.Size() != shown.Size()) return false;
    const int height = back.Height();
    const ScreenBuffer* now = &shown;
    const std::vector<uint8_t>* nowExposed = nullptr;
    for (int round = 0; round < kMaxShifts; ++round) {
        if (MeasureRows(back, *now, nowExposed) < 2) break;
        HashRows(*now, nowExposed);
        VoteForDistances(back, nowExposed);
        Choice best;
        for (int k = 0; k < kCandidates; ++k) {
            const auto top = std::max_element(votes_.begin(), votes_.end());
            if (*top <= 0) break;
            if (full_.empty()) MeasureFullRows(back);
            const int distance = static_cast<int>(top - votes_.begin()) - height;
            *top = 0;
            const Choice choice = BestBand(back, *now, nowExposed, distance, dialect);
            if (choice.gain > best.gain) best = choice;
        }
        if (best.gain <= 0) break;
        if (shifts.empty()) {
            moved = shown;
            exposed.assign(static_cast<size_t>(height), 0);
            now = &moved;
            nowExposed = &exposed;
        }
        ApplyLineShift(best.shift, moved, exposed);
        shifts.push_back(best.shift);
    }
    return !shifts.empty();
}

// Measures the rows that differ; answers how many there are, and measures none when fewer than
// two differ (no shift can pay then). Answers 0 when the changed spans hold too few cells for a
// shift to pay (a typed character and the position it moved to).
int LineShiftPlanner::MeasureRows(const ScreenBuffer& back, const ScreenBuffer& now,
                                  const std::vector<uint8_t>* exposed) {
    const int width = back.Width();
    const size_t height = static_cast<size_t>(back.Height());
    plain_.assign(height, 0);
    firstChange_.assign(height, -1);
    lastChange_.assign(height, -1);
    int changed = 0;
    for (int y = 0; y < back.Height(); ++y) {
        if (IsExposed(exposed, y) || !SameRow(back.Row(y), now.Row(y), width)) {
            firstChange_[static_cast<size_t>(y)] = 0;
            ++changed;
        }
    }
    if (changed < 2) return changed;
    int spans = 0;
    for (int y = 0; y < back.Height(); ++y) {
        const size_t row = static_cast<size_t>(y);
        if (firstChange_[row] < 0) continue;
        if (IsExposed(exposed, y)) {
            plain_[row] = full_[row];  // measured before any row was exposed
            lastChange_[row] = width - 1;
        } else {
            plain_[row] = RowCost(glyphBytes_.data(), back.Row(y), now.Row(y), width,
                                  &firstChange_[row], &lastChange_[row]);
        }
        spans += lastChange_[row] - firstChange_[row] + 1;
    }
    return spans < kMinShiftCells ? 0 : changed;
}

void LineShiftPlanner::MeasureFullRows(const ScreenBuffer& back) {
    full_.resize(static_cast<size_t>(back.Height()));
    for (int y = 0; y < back.Height(); ++y) {
        full_[static_cast<size_t>(y)] = FullRowCost(glyphBytes_.data(), back.Row(y), back.Width());
    }
}

void LineShiftPlanner::HashRows(const ScreenBuffer& now, const std::vector<uint8_t>* exposed) {
    const int width = now.Width();
    const size_t stride = static_cast<size_t>(width) + 1;
    prefix_.resize(stride * static_cast<size_t>(now.Height()));
    if (power_.size() != stride) {
        power_.resize(stride);
        power_[0] = 1;
        for (size_t i = 1; i < stride; ++i) power_[i] = power_[i - 1] * kHashBase;
    }
    for (int y = 0; y < now.Height(); ++y) {
        if (IsExposed(exposed, y)) continue;
        uint64_t* prefix = &prefix_[static_cast<size_t>(y) * stride];
        const Cell* row = now.Row(y);
        prefix[0] = 0;
        for (int x = 0; x < width; ++x) prefix[x + 1] = prefix[x] * kHashBase + CellKey(row[x]);
    }
}

// Each changed row of the new frame votes, with the width of its changed span, for every
// distance at which a row on the screen holds the same cells over that span.
void LineShiftPlanner::VoteForDistances(const ScreenBuffer& back,
                                        const std::vector<uint8_t>* exposed) {
    const int height = back.Height();
    const size_t stride = static_cast<size_t>(back.Width()) + 1;
    votes_.assign(2 * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const int first = firstChange_[static_cast<size_t>(y)];
        const int last = lastChange_[static_cast<size_t>(y)];
        if (first < 0) continue;
        const Cell* row = back.Row(y);
        uint64_t wanted = 0;
        for (int x = first; x <= last; ++x) wanted = wanted * kHashBase + CellKey(row[x]);
        const uint64_t scale = power_[static_cast<size_t>(last - first + 1)];
        for (int source = 0; source < height; ++source) {
            if (source == y || IsExposed(exposed, source)) continue;
            const uint64_t* prefix = &prefix_[static_cast<size_t>(source) * stride];
            if (prefix[last + 1] - prefix[first] * scale == wanted) {
                votes_[static_cast<size_t>(source - y + height)] += last - first + 1;
            }
        }
    }
}

// The band that gains most from scrolling by `distance`, by estimated bytes. Worked in the
// direction of the scroll (rows counted from the bottom for a downward shift), the band is a
// run of rows that receive the rows `count` below them, followed by the `count` rows that
// scroll in; the best run ending at each row is kept as the sum grows (Kadane's scan).
LineShiftPlanner::Choice LineShiftPlanner::BestBand(const ScreenBuffer& back,
                                                    const ScreenBuffer& now,
                                                    const std::vector<uint8_t>* exposed,
                                                    int distance, TerminalDialect dialect) {
    Choice best;
    const int height = back.Height();
    const int width = back.Width();
    const int count = distance > 0 ? distance : -distance;
    if (count == 0 || count >= height) return best;
    auto real = [&](int i) { return distance > 0 ? i : height - 1 - i; };
    // Gain of each row that receives a moved row.
    gains_.assign(static_cast<size_t>(height - count), 0);
    for (int i = 0; i + count < height; ++i) {
        const int y = real(i);
        const int source = real(i + count);
        const size_t row = static_cast<size_t>(y);
        int cost = full_[row];
        if (!IsExposed(exposed, source)) {
            cost = SameRow(back.Row(y), now.Row(source), width)
                       ? 0
                       : RowCost(glyphBytes_.data(), back.Row(y), now.Row(source), width);
        }
        gains_[static_cast<size_t>(i)] = plain_[row] - cost;
    }
    auto exposedGain = [&](int i) {
        const size_t row = static_cast<size_t>(real(i));
        return plain_[row] - full_[row];
    };
    int exposedSum = 0;
    for (int i = 1; i <= count; ++i) exposedSum += exposedGain(i);
    int run = 0;
    int runStart = 0;
    int bestGain = 0;
    int bestStart = -1;
    int bestEnd = -1;
    for (int end = count; end < height; ++end) {
        const int last = end - count;  // the last row that receives a moved row
        if (last > 0) exposedSum += exposedGain(end) - exposedGain(last);
        if (last == 0 || run <= 0) {
            run = 0;
            runStart = last;
        }
        run += gains_[static_cast<size_t>(last)];
        if (run + exposedSum > bestGain) {
            bestGain = run + exposedSum;
            bestStart = runStart;
            bestEnd = end;
        }
    }
    if (bestStart < 0) return best;
    LineShift shift;
    shift.lines = distance;
    shift.top = distance > 0 ? bestStart : height - 1 - bestEnd;
    shift.bottom = distance > 0 ? bestEnd : height - 1 - bestStart;
    scratch_.clear();
    AppendLineShift(scratch_, shift, dialect);
    best.shift = shift;
    best.gain = bestGain - static_cast<int>(scratch_.size()) - kMoveCost;
    return best;
}

}  // namespace term

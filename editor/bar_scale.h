// Scroll positions on the framework's scroll bars, which count in 16 bits. A text can have more
// lines than that: the bar then shows the scroll position scaled to its largest range, and a
// value read back from it is mapped to a line so that every line can still be reached from the
// bar: a move of at most a page (an arrow, a page, the wheel) counts as that many lines, a
// longer one (the thumb, Home, End) as the same fraction of the text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

inline constexpr int32_t kMaxBarRange = INT16_MAX;

// The bar's largest value for scroll positions 0 .. max.
inline int32_t BarMaxOf(int32_t max) {
    return std::min(max, kMaxBarRange);
}

// The bar's value for scroll position pos of 0 .. max: pos itself when the range fits, else
// scaled, with only the two ends shown at the bar's ends (so an arrow always moves the view).
inline int32_t BarValueOf(int32_t pos, int32_t max) {
    if (max <= kMaxBarRange) return pos;
    if (pos <= 0) return 0;
    if (pos >= max) return kMaxBarRange;
    const int64_t scaled = (int64_t{pos} * kMaxBarRange + max / 2) / max;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, kMaxBarRange - 1));
}

// The scroll position of 0 .. max that a bar showing pos (as BarValueOf) asks for once the user
// moved it to value; pageStep is the bar's page step.
inline int32_t ScrollPosOfBar(int32_t value, int32_t pos, int32_t max, int32_t pageStep) {
    int32_t target = value;
    if (max > kMaxBarRange) {
        const int32_t step = value - BarValueOf(pos, max);
        if (std::abs(step) <= std::max(pageStep, 1)) {
            target = pos + step;
        } else {
            target = static_cast<int32_t>((int64_t{value} * max + kMaxBarRange / 2) / kMaxBarRange);
        }
    }
    return std::clamp(target, 0, std::max(max, 0));
}

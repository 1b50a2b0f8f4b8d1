// The colour dialog's remembered selection: the selected group and the selected item of each
// group. It lives for the run, is written to the desktop file by StoreIndexes and read back by
// LoadIndexes.
//
// Record: a length byte N, then N bytes. N = 0 while nothing is remembered; otherwise
// N = G + 2 and the bytes are the selected group, the number of groups G, and the selected item
// of each of the G groups.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class TStream;

struct TColorIndexes {
    uint8_t GroupIndex = 0;
    std::vector<uint8_t> ColorIndex;  // selected item of each group; at most 253 groups
};

// Empty until the colour dialog closes with OK or a desktop file supplies a selection.
extern std::optional<TColorIndexes> ColorIndexes;

void StoreIndexes(TStream& s);
// Reads a selection. A length of 0 (also what a failed stream yields) leaves the remembered
// selection as it is; a record whose group count does not match its length is skipped whole.
void LoadIndexes(TStream& s);

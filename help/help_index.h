// HelpIndexTable: the help file's index, context numbers in ascending order with the file
// position of each one's page. A context that is absent selects the page of the next larger
// context present.
//
// Invariants: both arrays hold Capacity entries; UsedCount <= Capacity; the first UsedCount
// context numbers are in ascending order (a damaged file may break the order, which makes lookups
// answer wrong pages but never reads outside the arrays).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/streams/stream.h"

class HelpIndexTable : public TStreamable {
  public:
    // An empty index: capacity 0, nothing used.
    HelpIndexTable() = default;
    // Stream record: used count (16), capacity (16), then capacity context numbers (16 each)
    // and capacity page positions (32-bit signed each); no arrays when the capacity is 0. A
    // capacity the stream has not got the bytes for is a read error and leaves the index empty;
    // a used count above the capacity is cut to it.
    explicit HelpIndexTable(TStream& s);
    void Store(TStream& s) const override;

    // The slot of the first used entry whose context number is not less than context: from 0
    // to UsedCount.
    uint16_t SearchSlot(uint16_t context) const;
    // The position of the page for context; 0 or less for none.
    int32_t PositionOf(uint16_t context) const;
    // Adds an entry in order (for a file being written); false when the context is present or
    // the index is full.
    [[nodiscard]] bool Insert(uint16_t context, int32_t position);

    uint16_t Capacity = 0;
    uint16_t UsedCount = 0;
    std::vector<uint16_t> ContextNumbers;
    std::vector<int32_t> PagePositions;
};

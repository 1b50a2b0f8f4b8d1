/*
 * Writes the used history block after a 16-bit count and reads it back through SetHistoryBlock,
 * which cuts off any malformed tail.
 */
#include "framework/history/history_stream.h"

#include <algorithm>
#include <array>

#include "framework/history/history_list.h"
#include "framework/streams/stream.h"

void StoreHistory(TStream& s) {
    auto block = HistoryBlock();
    s.WriteU16(uint16_t(block.size()));
    s.Write(block.data(), block.size());
}

void LoadHistory(TStream& s) {
    const uint16_t count = s.ReadU16();
    std::array<uint8_t, kHistoryBlockSize> block{};
    // Example: a count of 1100 reads 1024 bytes and skips the remaining 76.
    const uint16_t taken = std::min(count, kHistoryBlockSize);
    s.Read(block.data(), taken);
    s.Skip(uint32_t(count - taken));
    // A failed read leaves the lists cleared rather than partly loaded.
    if (!s.Ok()) {
        ClearHistory();
        return;
    }
    SetHistoryBlock(std::span(block.data(), taken));
}

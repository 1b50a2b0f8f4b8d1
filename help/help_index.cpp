/*
 * Reads and writes the help index record and looks contexts up in it. The stream constructor
 * checks that the stream holds the capacity's entries before sizing the arrays, reads all context
 * numbers and then all positions, and cuts the used count to the capacity. SearchSlot is a
 * lower-bound binary search over the used entries; PositionOf and Insert both rely on it.
 */
#include "help/help_index.h"

#include <limits>

namespace {

// Bytes of one entry in the file: a context number and a page position.
constexpr uint32_t kEntryBytes = 2 + 4;

}  // namespace

HelpIndexTable::HelpIndexTable(TStream& s) {
    const uint16_t used = s.ReadU16();
    const uint16_t capacity = s.ReadU16();
    if (!s.Ok()) return;
    // Checked before resizing, so a damaged capacity allocates nothing: 65535 entries need 393210
    // bytes.
    if (uint32_t(capacity) * kEntryBytes > s.Remaining()) {
        s.Error(stReadError, 0);
        return;
    }
    ContextNumbers.resize(capacity);
    PagePositions.resize(capacity);
    for (uint16_t& context : ContextNumbers) context = s.ReadU16();
    for (int32_t& position : PagePositions) position = s.ReadI32();
    Capacity = capacity;
    UsedCount = used <= capacity ? used : capacity;
}

void HelpIndexTable::Store(TStream& s) const {
    s.WriteU16(UsedCount);
    s.WriteU16(Capacity);
    for (uint16_t context : ContextNumbers) s.WriteU16(context);
    for (int32_t position : PagePositions) s.WriteI32(position);
}

uint16_t HelpIndexTable::SearchSlot(uint16_t context) const {
    int low = 0;
    // With no used entries high starts at -1 and the answer is slot 0.
    int high = int(UsedCount) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (ContextNumbers[size_t(middle)] < context) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return uint16_t(low);
}

int32_t HelpIndexTable::PositionOf(uint16_t context) const {
    const uint16_t slot = SearchSlot(context);
    // For contexts {3, 7, 9}, context 8 gets slot 2 and the page of 9; context 10 gets slot 3,
    // past the used entries, so 0.
    return slot < UsedCount ? PagePositions[slot] : 0;
}

bool HelpIndexTable::Insert(uint16_t context, int32_t position) {
    if (UsedCount == std::numeric_limits<uint16_t>::max()) return false;
    const uint16_t slot = SearchSlot(context);
    if (slot < UsedCount && ContextNumbers[slot] == context) return false;
    // Entries beyond the used count carry no meaning; they are dropped so the arrays stay
    // exactly as long as the capacity says.
    ContextNumbers.resize(UsedCount);
    PagePositions.resize(UsedCount);
    ContextNumbers.insert(ContextNumbers.begin() + slot, context);
    PagePositions.insert(PagePositions.begin() + slot, position);
    ++UsedCount;
    // The capacity follows the used count, so Store writes no unused entries.
    Capacity = UsedCount;
    return true;
}

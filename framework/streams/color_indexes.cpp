/*
 * Writes and reads the colour dialog's remembered selection as one length-prefixed record. The
 * record is built so that its length always fits in a single byte.
 */
#include "framework/streams/color_indexes.h"

#include <algorithm>

#include "framework/streams/stream.h"

std::optional<TColorIndexes> ColorIndexes;

void StoreIndexes(TStream& s) {
    if (!ColorIndexes) {
        s.WriteU8(0);
        return;
    }
    // Capping at 253 groups keeps N = G + 2 within the length byte. For example, 3 groups give N =
    // 5: the group byte, 3, then three item bytes.
    const size_t groups = std::min<size_t>(ColorIndexes->ColorIndex.size(), 253);
    s.WriteU8(uint8_t(groups + 2));
    s.WriteU8(ColorIndexes->GroupIndex);
    s.WriteU8(uint8_t(groups));
    s.Write(ColorIndexes->ColorIndex.data(), groups);
}

void LoadIndexes(TStream& s) {
    const uint8_t length = s.ReadU8();
    if (length == 0) return;
    uint8_t bytes[255];
    s.Read(bytes, length);
    // A record whose second byte is not N - 2 is skipped whole. This leaves any earlier selection
    // in place.
    if (!s.Ok() || length < 2 || bytes[1] != length - 2) return;
    TColorIndexes indexes;
    indexes.GroupIndex = bytes[0];
    indexes.ColorIndex.assign(bytes + 2, bytes + length);
    ColorIndexes = std::move(indexes);
}

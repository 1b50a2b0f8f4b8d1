#include "framework/streams/collection.h"

TStringCollection::TStringCollection(TStream& s) : TSortedCollection(0, 0) {
    const uint16_t count = s.ReadU16();
    const int16_t limit = s.ReadI16();
    Delta = std::max<int16_t>(s.ReadI16(), 0);
    // Every string takes at least its length byte, so a count larger than what is left is damage.
    if (count > kMaxCollectionSize || count > s.Remaining()) {
        s.Error(stReadError, 0);
        return;
    }
    SetLimit(std::max<int16_t>(limit, int16_t(count)));
    for (uint16_t i = 0; i < count && s.Ok(); ++i) Insert(s.ReadStr());
}

void TStringCollection::Store(TStream& s) const {
    s.WriteU16(uint16_t(Count()));
    s.WriteI16(Limit);
    s.WriteI16(Delta);
    for (const std::string& text : *this) s.WriteStr(text);
}

// Registration of streamable types (TStreamable is declared with TStream).
//
// A streamable class T has
//   - a load constructor T(TStream&) that runs its base's load constructor and then reads its own
//     fields in declaration order (fixed widths, little-endian), and
//   - a virtual Store(TStream&) const that runs its base's Store and then writes the same fields.
// It is registered once at start-up under a 16-bit id with RegisterType<T>(id). Put finds the id
// from the object's dynamic type, so a class that is not registered itself cannot be put even if
// its base is registered.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

#include "framework/streams/stream.h"

using TStreamLoad = std::unique_ptr<TStreamable> (*)(TStream&);
using TStreamStore = void (*)(const TStreamable&, TStream&);

// Registers `type` under `id`. Registering the same id for the same type again changes nothing;
// an id taken by another type, or a type already registered under another id, is a programming
// error: the program stops at once with a message, so it shows at the first start.
void RegisterType(uint16_t id, std::type_index type, TStreamLoad load, TStreamStore store);

template <typename T>
std::unique_ptr<TStreamable> LoadStreamable(TStream& s) {
    return std::make_unique<T>(s);
}

template <typename T>
void StoreStreamable(const TStreamable& object, TStream& s) {
    static_cast<const T&>(object).Store(s);
}

template <typename T>
void RegisterType(uint16_t id) {
    RegisterType(id, typeid(T), &LoadStreamable<T>, &StoreStreamable<T>);
}

// The id under which an object's dynamic type is registered; 0 when it is not registered.
uint16_t RegisteredId(const TStreamable& object);
bool IsRegisteredId(uint16_t id);

// Objects nest (a group holds its subviews); a damaged stream could nest them without end, so Get
// refuses to go deeper than this.
inline constexpr int kMaxGetDepth = 64;

template <typename T>
std::unique_ptr<T> TStream::GetAs() {
    const size_t mark = FixupMark();
    std::unique_ptr<TStreamable> object = Get();
    if (!object) return nullptr;
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    DropFixupsFrom(mark);  // they point into the object disposed here
    Error(stGetError, 0);
    return nullptr;
}

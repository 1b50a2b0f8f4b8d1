// The registry of streamable types, and Put/Get, which go through it.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "framework/streams/streamable.h"

namespace {

// One registered type: its dynamic type, and the load and store functions that Get and Put call
// for it.
struct TypeRecord {
    std::type_index Type;
    TStreamLoad Load;
    TStreamStore Store;
};

// RegisterType fills both maps together and refuses duplicates, so each id pairs with one type and
// each type with one id.
struct Registry {
    std::map<uint16_t, TypeRecord> ById;
    std::unordered_map<std::type_index, uint16_t> ByType;
};

// A function-local static exists before the first RegisterType call, whichever start-up code makes
// that call.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

[[noreturn]] void RegistrationFault(const char* what, uint16_t id, const std::type_index& type) {
    std::fprintf(stderr, "stream type registration: %s (id %u, type %s)\n", what, unsigned(id),
                 type.name());
    std::abort();
}

}  // namespace

void TStreamable::Store(TStream&) const {}

void RegisterType(uint16_t id, std::type_index type, TStreamLoad load, TStreamStore store) {
    Registry& r = TheRegistry();
    // The checks run before any insert. Id 0 is refused because Put writes it for a null object
    // and Get reads it as no object.
    if (id == 0) RegistrationFault("id 0 stands for no object", id, type);
    if (auto it = r.ById.find(id); it != r.ById.end()) {
        if (it->second.Type == type) return;  // registered again by the same start-up code
        RegistrationFault("id already taken by another type", id, type);
    }
    // ByType holds one id per type, so a second id for the same type could never be found.
    if (r.ByType.count(type) != 0) RegistrationFault("type already registered", id, type);
    r.ById.emplace(id, TypeRecord{type, load, store});
    r.ByType.emplace(type, id);
}

uint16_t RegisteredId(const TStreamable& object) {
    const Registry& r = TheRegistry();
    // typeid of a polymorphic reference gives the dynamic type, so a derived object whose class is
    // not registered itself answers 0.
    auto it = r.ByType.find(std::type_index(typeid(object)));
    return it == r.ByType.end() ? 0 : it->second;
}

bool IsRegisteredId(uint16_t id) {
    return TheRegistry().ById.count(id) != 0;
}

void TStream::Put(const TStreamable* object) {
    if (Status != stOk) return;
    if (object == nullptr) {
        WriteU16(0);
        return;
    }
    const uint16_t id = RegisteredId(*object);
    if (id == 0) {
        Error(stPutError, 0);
        return;
    }
    WriteU16(id);
    // at finds the record because RegisteredId found the id in ByType, and both maps are filled
    // together.
    TheRegistry().ById.at(id).Store(*object, *this);
}

// Counts the nested Get calls on one stream; the destructor undoes the count on every return path
// of Get.
class TStreamGetGuard {
  public:
    explicit TStreamGetGuard(TStream& s) : s_(s) { ++s_.getDepth_; }
    ~TStreamGetGuard() { --s_.getDepth_; }
    bool TooDeep() const { return s_.getDepth_ > kMaxGetDepth; }

  private:
    TStream& s_;
};

std::unique_ptr<TStreamable> TStream::Get() {
    if (Status != stOk) return nullptr;
    const uint16_t id = ReadU16();
    if (Status != stOk || id == 0) return nullptr;
    const Registry& r = TheRegistry();
    auto it = r.ById.find(id);
    if (it == r.ById.end()) {
        Error(stGetError, int16_t(id));
        return nullptr;
    }
    // The depth is raised before the check, so with kMaxGetDepth 64 the 64th nested Get still
    // loads and the 65th sets stGetError.
    TStreamGetGuard guard(*this);
    if (guard.TooDeep()) {
        Error(stGetError, int16_t(id));
        return nullptr;
    }
    // The mark is taken before Load, so the fixups that this record and its children add can be
    // dropped if it fails.
    const size_t mark = FixupMark();
    std::unique_ptr<TStreamable> object = it->second.Load(*this);
    if (Status != stOk) {
        // A record cut short or damaged inside: its fields are partly zeros, so the object is
        // not handed out.
        DropFixupsFrom(mark);
        return nullptr;
    }
    return object;
}

// Collections: ordered lists with a capacity (Limit) that grows in steps of Delta.
//
// TCollection<T> keeps items in insertion order; TSortedCollection<T, Less> keeps them ordered
// and finds them by binary search; TStringCollection is the sorted collection of strings.
//
// Invariants: 0 <= Count() <= Limit <= kMaxCollectionSize. An insert into a full collection
// grows Limit by Delta; with Delta 0 (or at kMaxCollectionSize) the insert is refused and answers
// false, leaving the collection unchanged. Indexes out of range are refused the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/streams/streamable.h"

inline constexpr int16_t kMaxCollectionSize = 16380;

template <typename T>
class TCollection {
  public:
    TCollection(int16_t limit, int16_t delta) : Delta(std::max<int16_t>(delta, 0)) {
        SetLimit(limit);
    }
    virtual ~TCollection() = default;

    int16_t Limit = 0;
    int16_t Delta = 0;

    int16_t Count() const { return int16_t(items_.size()); }
    bool Empty() const { return items_.empty(); }

    // The item at `index`, or nullptr when there is none.
    T* At(int16_t index) { return Valid(index) ? &items_[size_t(index)] : nullptr; }
    const T* At(int16_t index) const { return Valid(index) ? &items_[size_t(index)] : nullptr; }

    // Adds the item; a plain collection appends it, a sorted one puts it in its place.
    virtual bool Insert(T item) { return AtInsert(Count(), std::move(item)); }

    bool AtInsert(int16_t index, T item) {
        if (index < 0 || index > Count() || !Grow()) return false;
        items_.insert(items_.begin() + index, std::move(item));
        return true;
    }
    bool AtPut(int16_t index, T item) {
        if (!Valid(index)) return false;
        items_[size_t(index)] = std::move(item);
        return true;
    }
    // Removes and disposes the item at `index`.
    bool AtFree(int16_t index) {
        if (!Valid(index)) return false;
        items_.erase(items_.begin() + index);
        return true;
    }
    void FreeAll() { items_.clear(); }

    // Index of the first item equal to `item`; -1 when there is none.
    virtual int16_t IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : int16_t(it - items_.begin());
    }

    template <typename F>
    void ForEach(F&& f) {
        for (T& item : items_) f(item);
    }
    // First item for which `test` answers true, or nullptr.
    template <typename F>
    T* FirstThat(F&& test) {
        for (T& item : items_)
            if (test(item)) return &item;
        return nullptr;
    }
    template <typename F>
    T* LastThat(F&& test) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (test(*it)) return &*it;
        return nullptr;
    }

    void SetLimit(int16_t limit) {
        Limit = std::clamp<int16_t>(limit, Count(), kMaxCollectionSize);
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  protected:
    bool Valid(int16_t index) const { return index >= 0 && index < Count(); }
    bool Grow() {
        if (Count() < Limit) return true;
        if (Delta == 0 || Limit >= kMaxCollectionSize) return false;
        SetLimit(int16_t(std::min<int>(Limit + Delta, kMaxCollectionSize)));
        return true;
    }

    std::vector<T> items_;
};

template <typename T, typename Less = std::less<T>>
class TSortedCollection : public TCollection<T> {
  public:
    using TCollection<T>::TCollection;

    // When false, inserting an item equal to one already held changes nothing.
    bool Duplicates = false;

    // Finds where `key` is or would go; answers whether an equal item is there. With duplicates
    // allowed the index is that of the first equal item.
    bool Search(const T& key, int16_t& index) const {
        auto it = std::lower_bound(this->items_.begin(), this->items_.end(), key, Less{});
        index = int16_t(it - this->items_.begin());
        return it != this->items_.end() && !Less{}(key, *it);
    }

    bool Insert(T item) override {
        int16_t index = 0;
        const bool found = Search(item, index);
        if (found && !Duplicates) return false;
        if (found) {  // after the equal items already held
            while (index < this->Count() && !Less{}(item, this->items_[size_t(index)])) ++index;
        }
        return this->AtInsert(index, std::move(item));
    }

    int16_t IndexOf(const T& item) const override {
        int16_t index = 0;
        return Search(item, index) ? index : -1;
    }
};

// Sorted strings in byte order (so "1" ... "9" keep their numeric order). Stored as the count,
// the limit and the delta (16 bits each), then each string as a counted string.
class TStringCollection : public TSortedCollection<std::string>, public TStreamable {
  public:
    TStringCollection(int16_t limit, int16_t delta) : TSortedCollection(limit, delta) {}
    explicit TStringCollection(TStream& s);
    void Store(TStream& s) const override;
};

// Heap strings: a null string stands for the empty one.
using PString = std::unique_ptr<std::string>;
inline PString NewStr(std::string_view text) {
    return text.empty() ? nullptr : std::make_unique<std::string>(text);
}
inline void DisposeStr(PString& text) {
    text.reset();
}

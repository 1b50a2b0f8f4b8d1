/*
 * Keeps every history list in one static block, with the newest entry at offset 1 and Used
 * counting the bytes in use, the start marker included. Every operation walks the entries through
 * FindEntry. Adding erases an equal entry, drops entries from the end until the new one fits, then
 * shifts the block right and writes the entry at the front.
 */
#include "framework/history/history_list.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/streams/stream.h"

namespace {

constexpr uint16_t kEntryHeader = 3;  // 0 byte, list number, length byte

std::array<uint8_t, kHistoryBlockSize> Block{};  // Block[0] is the start marker
uint16_t Used = 1;

struct Entry {
    uint16_t Offset;
    uint8_t Id;
    std::string_view Text;
    uint16_t End() const { return uint16_t(Offset + kEntryHeader + Text.size()); }
};

// Calls f(entry) for every entry, newest first, until f answers true; answers that entry's
// offset, or 0 when f never answered true.
template <typename F>
uint16_t FindEntry(F&& f) {
    // The walk stops once an entry header would pass Used.
    uint16_t pos = 1;
    while (pos + kEntryHeader <= Used) {
        Entry e{pos, Block[pos + 1],
                std::string_view(reinterpret_cast<const char*>(&Block[pos + kEntryHeader]),
                                 Block[pos + 2])};
        if (f(e)) return pos;
        pos = e.End();
    }
    return 0;
}

// Closes the gap by moving the tail down over [from, to).
void Erase(uint16_t from, uint16_t to) {
    std::memmove(&Block[from], &Block[to], Used - to);
    Used = uint16_t(Used - (to - from));
}

// The last entry found becomes the new end, which cuts it off.
void DropOldest() {
    uint16_t last = 0;
    FindEntry([&](const Entry& e) {
        last = e.Offset;
        return false;
    });
    if (last != 0) Used = last;
}

}  // namespace

void HistoryAdd(uint8_t id, std::string_view text) {
    if (text.empty()) return;
    // The text is cut to the limit stated in the header, so its length fits the one length byte.
    text = text.substr(0, kMaxStringLength);

    Entry found{};
    if (FindEntry([&](const Entry& e) {
            if (e.Id != id || e.Text != text) return false;
            found = e;
            return true;
        }) != 0) {
        Erase(found.Offset, found.End());
    }

    // Dropping also stops when only the marker is left. Example: with Used 1020 and a 13-byte
    // entry, entries go until Used + 13 ≤ 1024.
    const uint16_t size = uint16_t(kEntryHeader + text.size());
    while (Used + size > kHistoryBlockSize && Used > 1) DropOldest();

    std::memmove(&Block[1 + size], &Block[1], Used - 1);
    Block[1] = 0;
    Block[2] = id;
    Block[3] = uint8_t(text.size());
    std::memcpy(&Block[1 + kEntryHeader], text.data(), text.size());
    Used = uint16_t(Used + size);
}

uint16_t HistoryCount(uint8_t id) {
    uint16_t count = 0;
    FindEntry([&](const Entry& e) {
        if (e.Id == id) ++count;
        return false;
    });
    return count;
}

std::string HistoryStr(uint8_t id, int index) {
    std::string result;
    if (index < 0) return result;
    FindEntry([&](const Entry& e) {
        if (e.Id != id) return false;
        // Only entries of this list are counted, so index 1 skips just this list's newest match.
        if (index-- != 0) return false;
        result.assign(e.Text);
        return true;
    });
    return result;
}

void ClearHistory() {
    Block[0] = 0;
    Used = 1;
}

std::span<const uint8_t> HistoryBlock() {
    return {Block.data(), Used};
}

uint16_t HistoryUsed() {
    return Used;
}

void SetHistoryBlock(std::span<const uint8_t> block) {
    ClearHistory();
    const size_t size = std::min<size_t>(block.size(), kHistoryBlockSize);
    // A block must begin with the start marker, or the lists stay empty.
    if (size == 0 || block[0] != 0) return;
    // Keep whole, well-formed entries only: each starts with a 0 byte and ends inside the block.
    size_t pos = 1;
    // Copying stops before the first entry whose leading byte is not 0 or whose text would run
    // past the data.
    while (pos + kEntryHeader <= size && block[pos] == 0) {
        const size_t end = pos + kEntryHeader + block[pos + 2];
        if (end > size) break;
        pos = end;
    }
    std::memcpy(Block.data(), block.data(), pos);
    Used = uint16_t(pos);
}

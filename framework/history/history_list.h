// The global history lists of the input lines.
//
// Every list is identified by a number (0-255) and all lists share one block of at most
// kHistoryBlockSize bytes, so the oldest entries of any list are dropped when the block is full.
//
// Block layout (the desktop file stores it raw, so it is fixed):
//   byte 0          a 0 byte (start marker)
//   then the entries, newest first, each:
//     a 0 byte, the list number (1 byte), the string's length byte, the characters.
// The used part of the block is HistoryUsed() bytes; an empty history holds only the start marker.
//
// Invariant: the used part always parses as the layout above; SetHistoryBlock cuts a damaged
// block at its first malformed entry, so readers never leave the block.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr uint16_t kHistoryBlockSize = 1024;

// Adds `text` (cut to 255 characters) to list `id` as its newest entry. An equal entry already in
// the list is moved to the front instead of being duplicated. The oldest entries of the block are
// dropped until the new one fits. Empty texts are not recorded.
void HistoryAdd(uint8_t id, std::string_view text);

// Number of entries in list `id`.
uint16_t HistoryCount(uint8_t id);

// Entry `index` of list `id`, 0 being the newest; an empty string when there is no such entry.
std::string HistoryStr(uint8_t id, int index);

// Removes every entry of every list.
void ClearHistory();

// The used part of the block, for storing it as it stands.
std::span<const uint8_t> HistoryBlock();
uint16_t HistoryUsed();

// Replaces all lists by a stored block (at most kHistoryBlockSize bytes are taken). A block that
// does not parse is cut at its first malformed entry; an empty or unusable block clears the lists.
void SetHistoryBlock(std::span<const uint8_t> block);

// Search and replace state shared by every editor: the option bits, the last search and
// replacement texts, the records exchanged with the find and replace dialogs, and the two block
// scans.
//
// The records are the dialogs' data records byte for byte: each text is a length byte followed
// by 80 character bytes (an input line of 80 characters), the options a 16-bit little-endian
// word (a check-box cluster). Every member is a byte or a byte array, so the structs have no
// padding and can be handed to a dialog's GetData/SetData as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/geometry.h"

// EditorOptions bits.
inline constexpr uint16_t eoCaseSensitive = 0x0001;  // letters must match in case
inline constexpr uint16_t eoWholeWords = 0x0002;     // a match must not touch word characters
inline constexpr uint16_t eoPromptReplace = 0x0004;  // ask before each replacement
inline constexpr uint16_t eoReplaceAll = 0x0008;     // go on after each replacement
inline constexpr uint16_t eoReplacing = 0x0010;      // the repeat command replaces
inline constexpr uint16_t eoBackups = 0x0100;        // saving keeps the old file as a backup

// The longest search or replacement text.
inline constexpr size_t kMaxSearchLength = 80;

extern uint16_t EditorOptions;  // initially eoBackups + eoPromptReplace (0x0104)
extern std::string SearchText;  // at most kMaxSearchLength characters
extern std::string ReplaceText;

// A text of at most 80 characters as an input line's data record holds it.
struct SearchString {
    uint8_t Length;
    char Text[kMaxSearchLength];

    std::string Get() const;
    // Stores text cut to 80 characters; the unused bytes become zero.
    void Set(std::string_view text);
};

// A 16-bit word as a check-box cluster's data record holds it: little-endian.
struct LittleWord {
    uint8_t Bytes[2];

    uint16_t Get() const { return static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8)); }
    void Set(uint16_t value) {
        Bytes[0] = static_cast<uint8_t>(value & 0xFF);
        Bytes[1] = static_cast<uint8_t>(value >> 8);
    }
};

// The Find dialog's data record (epFind).
struct FindRequest {
    SearchString Pattern;
    LittleWord SearchFlags;  // the whole EditorOptions word
};

// The Search And Replace dialog's data record (epReplace).
struct ReplaceRequest {
    SearchString Pattern;
    SearchString Replacement;
    LittleWord SearchFlags;  // the whole EditorOptions word
};

static_assert(sizeof(SearchString) == 81);
static_assert(sizeof(FindRequest) == 83 && offsetof(FindRequest, SearchFlags) == 81);
static_assert(sizeof(ReplaceRequest) == 164 && offsetof(ReplaceRequest, Replacement) == 81 &&
              offsetof(ReplaceRequest, SearchFlags) == 162);

// The first offset k <= size - pattern length where pattern occurs in block, or 0xFFFF (also for
// an empty pattern or one longer than the block).
uint16_t ScanExact(const char* block, uint16_t size, std::string_view pattern);
// The same, taking a-z and A-Z as equal; no other character is folded.
uint16_t ScanIgnoreCase(const char* block, uint16_t size, std::string_view pattern);

// The Info value of epReplacePrompt carries a screen position itself, not a reference: column
// in the low 16 bits, line in the high 16 bits.
void* ScreenPosInfo(TPoint where);
TPoint ScreenPosOfInfo(const void* info);

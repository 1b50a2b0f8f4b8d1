// The search globals, the dialog records' texts and the two block scans.
#include "editor/search.h"

#include <algorithm>
#include <cstring>

uint16_t EditorOptions = eoBackups | eoPromptReplace;
std::string SearchText;
std::string ReplaceText;

std::string SearchString::Get() const {
    // Clamping to 80 means a record whose length byte is larger never reads past Text.
    return std::string(Text, std::min<size_t>(Length, kMaxSearchLength));
}

void SearchString::Set(std::string_view text) {
    text = text.substr(0, kMaxSearchLength);
    Length = static_cast<uint8_t>(text.size());
    // Zeroing first gives the unused tail of the record a fixed value.
    std::memset(Text, 0, sizeof Text);
    std::memcpy(Text, text.data(), text.size());
}

namespace {

// A match can start at 65,534 at most (a one-byte pattern in a 65,535-byte block), so 0xFFFF never
// collides with a real offset.
constexpr uint16_t kNotFound = 0xFFFF;

inline uint8_t UpperAscii(uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - ('a' - 'A')) : ch;
}

}  // namespace

uint16_t ScanExact(const char* block, uint16_t size, std::string_view pattern) {
    const size_t n = pattern.size();
    if (n == 0 || size == 0 || n > size) return kNotFound;
    // For size 10 and a 3-byte pattern, starts 0 to 7 are tested, so comparing the remaining n - 1
    // bytes never reads past the block.
    const char* last = block + (size - n);  // the last start position to test
    const char* p = block;
    while (p <= last) {
        // memchr jumps to the next byte equal to the pattern's first byte; its count, last - p +
        // 1, stops the search at the last start.
        p = static_cast<const char*>(std::memchr(p, pattern[0], static_cast<size_t>(last - p) + 1));
        if (p == nullptr) return kNotFound;
        if (std::memcmp(p + 1, pattern.data() + 1, n - 1) == 0) {
            return static_cast<uint16_t>(p - block);
        }
        ++p;  // a failed candidate never skips the next start position
    }
    return kNotFound;
}

uint16_t ScanIgnoreCase(const char* block, uint16_t size, std::string_view pattern) {
    const size_t n = pattern.size();
    if (n == 0 || size == 0 || n > size) return kNotFound;
    // The pattern is upper-cased once here, and each block byte is folded as it is compared.
    std::string upper(pattern);
    for (char& c : upper) c = static_cast<char>(UpperAscii(static_cast<uint8_t>(c)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(block);
    const auto* pat = reinterpret_cast<const uint8_t*>(upper.data());
    const size_t lastStart = size - n;
    for (size_t k = 0; k <= lastStart; ++k) {
        if (UpperAscii(bytes[k]) != pat[0]) continue;
        size_t j = 1;
        while (j < n && UpperAscii(bytes[k + j]) == pat[j]) ++j;
        if (j == n) return static_cast<uint16_t>(k);
    }
    return kNotFound;
}

void* ScreenPosInfo(TPoint where) {
    const uint32_t value = static_cast<uint32_t>(static_cast<uint16_t>(where.x)) |
                           (static_cast<uint32_t>(static_cast<uint16_t>(where.y)) << 16);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

TPoint ScreenPosOfInfo(const void* info) {
    const auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(info));
    // Casting each half back to int16_t restores negative coordinates: 0xFFFF becomes -1.
    return TPoint(static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16));
}

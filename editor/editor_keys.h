// The editor's key tables: a count followed by (pattern, result) pairs. A pattern matches a key
// code when the low bytes are equal and the pattern's high byte is 0 or equal to the key's. A
// result of 0xFF01 or 0xFF02 selects prefix table 1 or 2; any other result is a command.
#pragma once

#include <cstdint>

extern const uint16_t PlainKeyTable[];  // index 0: single keys
extern const uint16_t QuickKeyTable[];  // index 1: after Ctrl+Q
extern const uint16_t BlockKeyTable[];  // index 2: after Ctrl+K
extern const uint16_t* const KeyTables[3];

// The result of the first entry of table that matches keyCode, or 0.
uint16_t LookupKey(const uint16_t* table, uint16_t keyCode);

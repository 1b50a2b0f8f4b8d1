// The pool of free editor-window numbers 1-9: the lowest free one goes to the next window, and a
// window gives its number back when it is destroyed. A tenth window gets none.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/streams/collection.h"

// Free numbers as decimal strings, in string order, so the first is always the lowest.
extern std::unique_ptr<TStringCollection> WindowNumberPool;
// The number for the next editor window; 0 for none.
extern int16_t NextWindowNumber;

// Creates the pool with "1" ... "9".
void CreateNumberPool();
// Sets NextWindowNumber to the lowest free number and takes it from the pool (0 when none).
void TakeWindowNumber();
// Takes `wanted` when it is free, else the lowest free number (0 when none is free), into
// NextWindowNumber, and answers it. A restored window asks for the number it had.
int16_t TakeWindowNumberPreferring(int16_t wanted);
// Gives a number back to the pool.
void ReturnWindowNumber(int16_t number);
void DestroyNumberPool();

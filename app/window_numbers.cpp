/*
 * Hands out editor-window numbers from a pool of decimal strings, taking the first free entry or a
 * wanted one, and takes numbers back. Since every number is one digit, string order matches
 * numeric order.
 */
#include "app/window_numbers.h"

#include <charconv>
#include <string>

std::unique_ptr<TStringCollection> WindowNumberPool;
int16_t NextWindowNumber = 0;

void CreateNumberPool() {
    NextWindowNumber = 0;
    WindowNumberPool = std::make_unique<TStringCollection>(9, 0);
    for (int number = 1; number <= 9; ++number) WindowNumberPool->Insert(std::to_string(number));
}

void TakeWindowNumber() {
    if (!WindowNumberPool || WindowNumberPool->Empty()) {
        NextWindowNumber = 0;
        return;
    }
    const std::string& first = *WindowNumberPool->At(0);
    int number = 0;
    // If the parse fails, number keeps its 0, so a bad entry counts as no number.
    std::from_chars(first.data(), first.data() + first.size(), number);
    NextWindowNumber = static_cast<int16_t>(number);
    WindowNumberPool->AtFree(0);
}

int16_t TakeWindowNumberPreferring(int16_t wanted) {
    if (WindowNumberPool && wanted > 0) {
        // A negative index means the number is in use. For example, asking for 3 while window 3 is
        // open falls back to the lowest free number.
        const int16_t index = WindowNumberPool->IndexOf(std::to_string(wanted));
        if (index >= 0) {
            WindowNumberPool->AtFree(index);
            NextWindowNumber = wanted;
            return wanted;
        }
    }
    TakeWindowNumber();
    return NextWindowNumber;
}

void ReturnWindowNumber(int16_t number) {
    // Zero, which means no number, and negative values never enter the pool.
    if (WindowNumberPool && number > 0) WindowNumberPool->Insert(std::to_string(number));
}

void DestroyNumberPool() {
    WindowNumberPool.reset();
}

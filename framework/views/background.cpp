/*
 * Fills the view with one pattern character in the colour of its palette entry 1, which maps to
 * application entry 1.
 */
#include "framework/views/background.h"

namespace {

// Background palette: the pattern's colour, application entry 1.
const TPalette kBackgroundPalette{1};

}  // namespace

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    // One row is built, and WriteLine repeats it for every row of the view.
    b.MoveChar(0, Pattern, MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette* TBackground::GetPalette() const {
    return &kBackgroundPalette;
}

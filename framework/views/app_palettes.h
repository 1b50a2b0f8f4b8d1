// The application palettes: entries 1-127 hold the attribute bytes that every view's colour
// index finally maps to. Three of them, chosen by the screen mode: colour, black-and-white and
// monochrome (TProgram::AppPalette: apColor, apBlackWhite, apMonochrome).
//
// Layout (application palette entries):
//   1        desktop background pattern
//   2-7      menus and status line: normal, disabled, shortcut, selected, selected disabled,
//            shortcut selected
//   8-15     blue window:  frame passive, frame active, frame icons, scroll bar page,
//   16-23    cyan window   scroll bar icons, normal text, selected text, reserved
//   24-31    gray window   (a window palette has these 8 entries and maps to one of the ranges)
//   32-63    gray dialog:  1 frame passive, 2 frame active/background, 3 frame icons,
//   64-95    cyan dialog   4 scroll bar page, 5 scroll bar icons, 6 static text, 7 label normal,
//   96-127   blue dialog   8 label selected, 9 label shortcut, 10 button normal, 11 button default,
//                          12 button selected, 13 button disabled, 14 button shortcut,
//                          15 button shadow, 16 cluster normal, 17 cluster selected,
//                          18 cluster shortcut, 19 input normal, 20 input selected,
//                          21 input arrow, 22 history button, 23 history sides,
//                          24 history bar page, 25 history bar icons, 26 list normal,
//                          27 list focused, 28 list selected, 29 list divider,
//                          30 information pane, 31 cluster disabled, 32 reserved
//            (a dialog palette has these 32 entries; the gray dialog's entry n is application
//            entry 31 + n)
// Views inside a window or dialog use the window's or dialog's entries: a frame maps to window
// entries 1-3, a scroll bar to 4-5, a scroller to 6-7.
#pragma once

#include <cstdint>

#include "framework/views/palette.h"

inline constexpr uint16_t apColor = 0;
inline constexpr uint16_t apBlackWhite = 1;
inline constexpr uint16_t apMonochrome = 2;

// The number of standard entries.
inline constexpr int kAppPaletteSize = 127;

// The standard palette for a choice (apColor, apBlackWhite, apMonochrome): 127 entries.
const TPalette& StandardAppPalette(uint16_t choice);

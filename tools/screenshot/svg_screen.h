// A screen of character cells as an SVG picture: each cell 9 by 18 pixels, its background a
// rectangle in the cell's VGA background colour, its character the code page 437 glyph as Unicode
// text in the foreground colour. Runs of cells that share a colour make one rectangle or one text
// element, so the picture stays small; every text element is stretched to exactly its cells, so
// columns line up whatever monospace font draws it.
#pragma once

#include <string>

#include "framework/platform/screen_buffer.h"

inline constexpr int kSvgCellWidth = 9;
inline constexpr int kSvgCellHeight = 18;

std::string ScreenToSvg(const term::ScreenBuffer& screen);

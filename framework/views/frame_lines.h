// The lines a window frame draws: its own border and a single line around every visible subview
// with ofFramed, joined where they meet (T-pieces and crossings).
#pragma once

#include "framework/views/draw_buffer.h"

class TView;

// Fills row y of the frame (in the frame's coordinates) with line characters in attr and blanks
// elsewhere. The border is double when doubleBorder is set, single otherwise; the lines around
// framed subviews are always single.
void FrameLineRow(const TView& frame, int y, bool doubleBorder, uint8_t attr, TDrawBuffer& b);

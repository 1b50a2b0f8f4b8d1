// The calculator's number texts: reading the typed text as a number, and formatting a result the
// way the readout shows it before trimming.
#pragma once

#include <string>
#include <string_view>

// Leading blanks, an optional "+" or "-", digits, an optional "." with more digits ("5." reads
// as 5). Anything else, such as "Error", reads as 0.
double ReadCalcNumber(std::string_view text);

// Fixed-point with exactly 10 decimals: an optional "-", at least one integer digit, ".", ten
// decimals. The decimal digits are rounded half up at the 10th decimal or at the 11th significant
// digit, whichever comes first; later digits are "0". A value that rounds to zero has no sign.
// Not-a-number gives an empty text.
std::string FormatCalcNumber(double value);

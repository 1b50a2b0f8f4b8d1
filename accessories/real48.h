// The calculator's stored number format: a 6-byte real.
//
// Byte 0 is the exponent biased by 129 (0 stands for the value zero); bytes 1 to 5 hold a 39-bit
// fraction, least significant byte first, whose top 7 bits are the low 7 bits of byte 5; the top
// bit of byte 5 is the sign. The value is (-1)^sign * 2^(exponent - 129) * (1 + fraction / 2^39):
// 40 significant bits, magnitudes from 2^-128 to just under 2^127.
//
// The calculator computes in double and converts at its stream record only.
#pragma once

#include <array>
#include <cstdint>

using Real48 = std::array<uint8_t, 6>;

// The nearest 6-byte real (ties away from zero). Magnitudes above the largest become the largest
// of the same sign; those below half the smallest, and NaN, become zero.
Real48 EncodeReal48(double value);
// The exact value of a 6-byte real.
double DecodeReal48(const Real48& bytes);

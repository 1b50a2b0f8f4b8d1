#include "accessories/real48.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Real48Case {
    double value;
    Real48 bytes;
};

// Byte 0: exponent + 129; bytes 1-5: 39-bit fraction, least significant first, sign on top.
const Real48Case kExact[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    // The largest magnitude, 2^126 * (2 - 2^-39), and the smallest, 2^-128.
    {std::ldexp(2.0 - std::ldexp(1.0, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {std::ldexp(1.0, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(Real48, ExactValuesBothWays) {
    for (const Real48Case& c : kExact) {
        EXPECT_EQ(EncodeReal48(c.value), c.bytes) << c.value;
        EXPECT_EQ(DecodeReal48(c.bytes), c.value) << c.value;
    }
}

TEST(Real48, ValuesThatMustRoundGoToTheNearest) {
    const Real48Case cases[] = {
        {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},  // truncating would end in AA
        {-2.0 / 3.0, {0x80, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA}},
        // Rounding up carries into the exponent: just under 2 becomes 2.
        {2.0 - std::ldexp(1.0, -45), {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // Beyond the range: the largest magnitude of the same sign, or zero.
        {1e39, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-1e39, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1e-40, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {NAN, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Real48Case& c : cases) EXPECT_EQ(EncodeReal48(c.value), c.bytes) << c.value;
}

TEST(Real48, RoundTripKeepsFortySignificantBits) {
    for (double value : {0.1, 1.0 / 3.0, -123456.789, 999999999999999.0, 1e-30, 3.14159e30}) {
        const double back = DecodeReal48(EncodeReal48(value));
        EXPECT_LE(std::fabs(back - value), std::fabs(value) * std::ldexp(1.0, -40)) << value;
    }
}

TEST(Real48, ExponentZeroIsZeroWhateverTheFraction) {
    EXPECT_EQ(DecodeReal48({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
}

}  // namespace

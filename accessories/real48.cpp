#include "accessories/real48.h"

#include <cmath>

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr uint8_t kSignBit = 0x80;

Real48 Pack(bool negative, int exponent, uint64_t fraction) {
    Real48 bytes{};
    bytes[0] = static_cast<uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative) bytes[5] |= kSignBit;
    return bytes;
}

}  // namespace

Real48 EncodeReal48(double value) {
    if (std::isnan(value) || value == 0.0) return Real48{};
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) return Pack(negative, 255, kFractionMask);
    // magnitude = m * 2^e with 0.5 <= m < 1, so the leading bit stands for 2^(e - 1).
    int e = 0;
    const double m = std::frexp(magnitude, &e);
    int exponent = e - 1 + kBias;
    // The 40 significant bits, rounded half away from zero (exact in double: 2^40 < 2^53).
    uint64_t significand =
        static_cast<uint64_t>(std::floor(std::ldexp(m, kFractionBits + 1) + 0.5));
    if (significand >> (kFractionBits + 1)) {  // rounding carried into a new leading bit
        significand >>= 1;
        ++exponent;
    }
    if (exponent > 255) return Pack(negative, 255, kFractionMask);
    if (exponent < 1) {
        // Below the smallest magnitude 2^-128: the nearer of zero and the smallest.
        return magnitude >= std::ldexp(1.0, -129) ? Pack(negative, 1, 0) : Real48{};
    }
    return Pack(negative, exponent, significand & kFractionMask);
}

double DecodeReal48(const Real48& bytes) {
    if (bytes[0] == 0) return 0.0;
    uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[static_cast<size_t>(i)];
    const double magnitude =
        std::ldexp(static_cast<double>(fraction | (uint64_t{1} << kFractionBits)),
                   bytes[0] - kBias - kFractionBits);
    return (bytes[5] & kSignBit) ? -magnitude : magnitude;
}

#include "accessories/calc_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDecimals = 10;
constexpr int kSignificantDigits = 11;
// Digits of a value taken from a double: the most that survive a decimal round trip.
constexpr int kDoubleDigits = 15;
// More digits than this cannot be typed or stored; a longer text is not a calculator number.
constexpr int kMaxReadDigits = 18;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^n for 0 <= n <= 22, exact in double.
double PowerOfTen(int n) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= 10.0;
    return result;
}

}  // namespace

double ReadCalcNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            if (++digits > kMaxReadDigits) return 0.0;
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            if (point) ++decimals;
        } else {
            return 0.0;
        }
    }
    if (digits == 0) return 0.0;
    const double value = static_cast<double>(mantissa) / PowerOfTen(decimals);
    return negative ? -value : value;
}

std::string FormatCalcNumber(double value) {
    if (std::isnan(value)) return std::string();
    if (std::isinf(value)) value = std::copysign(1e308, value);
    // The magnitude's leading digits d[0..14] and exponent: magnitude ~ d.ddd x 10^exponent.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", kDoubleDigits - 1, std::fabs(value));
    std::string digits;
    for (const char* p = scientific; *p && *p != 'e'; ++p) {
        if (IsDigit(*p)) digits += *p;
    }
    const char* e = std::strchr(scientific, 'e');
    int exponent = e ? std::atoi(e + 1) : 0;
    // Keep the digits down to the 10th decimal, at most 11 of them; round half up on the next.
    int keep = std::min(exponent + 1 + kDecimals, kSignificantDigits);
    if (value == 0.0 || keep < 0) {
        digits.clear();
    } else {
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // All nines carried over (or nothing was kept): a new leading 1.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Place the kept digits on a fixed grid: integer digits, then exactly 10 decimals.
    std::string integer;
    std::string fraction(kDecimals, '0');
    if (!zero) {
        for (size_t i = 0; i < digits.size(); ++i) {
            const int power = exponent - static_cast<int>(i);  // this digit stands for 10^power
            if (power >= 0) {
                if (integer.empty()) integer.assign(static_cast<size_t>(power) + 1, '0');
                integer[integer.size() - 1 - static_cast<size_t>(power)] = digits[i];
            } else if (power >= -kDecimals) {
                fraction[static_cast<size_t>(-power - 1)] = digits[i];
            }
        }
    }
    if (integer.empty()) integer = "0";
    std::string text = (!zero && std::signbit(value)) ? "-" : "";
    return text + integer + "." + fraction;
}

// FormatStr: printf-like formatting of a counted-string text with a list of parameters.
//
// A specifier is "%" [ "-" ] [ "0" ] [ width ] type, where type is one of
//   s  a string parameter
//   d  a signed decimal number
//   x  an upper-case hexadecimal number (the value taken as unsigned 32 bits)
//   c  the character whose code is the parameter
//   #  no output: the number written before it (the width) becomes the index of the next
//      parameter to use, so "%0#" goes back to the first one
//   %  a literal percent sign
// The width is a minimum; "-" aligns left, "0" pads numbers with zeros. A parameter of the wrong
// kind or a missing one formats as an empty string or 0, never reads past the list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class FormatArg {
  public:
    template <typename T>
    requires std::is_integral_v<T> FormatArg(T value)
        : IsText(false), Number(static_cast<int64_t>(value)) {}
    FormatArg(std::string_view text) : IsText(true), Text(text) {}
    FormatArg(const char* text) : IsText(true), Text(text) {}
    FormatArg(const std::string& text) : IsText(true), Text(text) {}

    bool IsText;
    int64_t Number = 0;
    std::string_view Text;
};

std::string FormatStr(std::string_view format, std::span<const FormatArg> params);
inline std::string FormatStr(std::string_view format, std::initializer_list<FormatArg> params) {
    return FormatStr(format, std::span<const FormatArg>(params.begin(), params.size()));
}

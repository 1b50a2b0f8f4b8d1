/*
 * Implements FormatStr by walking the format once, copying plain characters and parsing each
 * specifier's flags and width before dispatching on its type letter. A cursor into the parameter
 * list advances with each consuming specifier, and "#" can reset it. Missing or wrong-kind
 * parameters fall back to empty text, zero or a space. Pad applies the width and alignment; Hex
 * renders the unsigned digits.
 */
#include "framework/dialogs/format_str.h"

#include <cctype>

namespace {

// Left alignment always pads with spaces on the right, so "0" has no effect together with "-". A
// text already at or over the width is copied whole.
void Pad(std::string& out, std::string_view text, int width, bool left, char fill) {
    int padding = width - static_cast<int>(text.size());
    if (left) {
        out += text;
        if (padding > 0) out.append(static_cast<size_t>(padding), ' ');
        return;
    }
    // Example: "%05d" with -42 gives the text "-42", padding 2, and the output "-0042" rather than
    // "00-42".
    if (padding > 0 && fill == '0' && !text.empty() && text[0] == '-') {
        // Zeros go between the sign and the digits.
        out += '-';
        out.append(static_cast<size_t>(padding), '0');
        out += text.substr(1);
        return;
    }
    if (padding > 0) out.append(static_cast<size_t>(padding), fill);
    out += text;
}

std::string Hex(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The do-while makes zero yield "0"; 255 yields "FF".
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const FormatArg> params) {
    std::string out;
    size_t next = 0;
    auto take = [&]() -> const FormatArg* {
        if (next >= params.size()) return nullptr;
        return &params[next++];
    };
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i++];
        if (ch != '%') {
            out += ch;
            continue;
        }
        bool left = false;
        char fill = ' ';
        int width = 0;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        if (i < format.size() && format[i] == '0') {
            fill = '0';
            ++i;
        }
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            // The width stops growing once it reaches 1000, which bounds the padding a long run of
            // digits can request.
            if (width < 1000) width = width * 10 + (format[i] - '0');
            ++i;
        }
        // A "%" at the end of the format with no type letter after it is dropped.
        if (i >= format.size()) break;
        char type = format[i++];
        switch (type) {
            case '#':
                // E.g. "%2#" makes the next consuming specifier use the third parameter; an index
                // past the end makes later specifiers fall back.
                next = static_cast<size_t>(width);
                break;
            case 's': {
                const FormatArg* arg = take();
                Pad(out, arg && arg->IsText ? arg->Text : std::string_view(), width, left, ' ');
                break;
            }
            case 'd': {
                const FormatArg* arg = take();
                int64_t value = arg && !arg->IsText ? arg->Number : 0;
                Pad(out, std::to_string(value), width, left, fill);
                break;
            }
            case 'x': {
                const FormatArg* arg = take();
                int64_t value = arg && !arg->IsText ? arg->Number : 0;
                // Negative numbers wrap to 32 bits, so -1 prints as "FFFFFFFF".
                Pad(out, Hex(static_cast<uint32_t>(value)), width, left, fill);
                break;
            }
            case 'c': {
                const FormatArg* arg = take();
                char code = arg && !arg->IsText ? static_cast<char>(arg->Number) : ' ';
                // "s" and "c" ignore the "0" flag and always pad with spaces.
                Pad(out, std::string_view(&code, 1), width, left, ' ');
                break;
            }
            case '%':
                out += '%';
                break;
            default:
                // An unknown specifier is copied as it stands.
                out += '%';
                out += type;
                break;
        }
    }
    return out;
}

/*
 * Collects help context names and their numbers from the text of a C++ header. It scans for each
 * "hc" that begins a word and accepts only the shape "hcName = digits ;", with blanks or tabs
 * around the "=" and before the ";". Anything else is skipped without an error.
 */
#include "tools/help_compiler/context_names.h"

#include <cctype>
#include <charconv>
#include <string>

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

void SkipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

}  // namespace

ContextNames ParseContextNames(std::string_view header) {
    ContextNames names;
    // Each search resumes at pos, which the loop body always moves past the current match, so the
    // scan ends.
    for (size_t pos = header.find("hc"); pos != std::string_view::npos;
         pos = header.find("hc", pos)) {
        // A name that starts here, not inside another word.
        if (pos > 0 && IsNameChar(header[pos - 1])) {
            // "hc" inside a longer word, such as "xhcFoo", is not a name start.
            pos += 2;
            continue;
        }
        size_t end = pos + 2;
        while (end < header.size() && IsNameChar(header[end])) ++end;
        const std::string_view name = header.substr(pos, end - pos);
        pos = end;
        // "= digits ;"
        SkipBlanks(header, pos);
        // A name not followed by "=" is a mention, not a declaration. The scan continues after it.
        if (pos >= header.size() || header[pos] != '=') continue;
        ++pos;
        SkipBlanks(header, pos);
        unsigned value = 0;
        const auto [next, error] =
            std::from_chars(header.data() + pos, header.data() + header.size(), value);
        // No digits after "=" means this is not a numeric declaration.
        if (error != std::errc()) continue;
        pos = size_t(next - header.data());
        SkipBlanks(header, pos);
        // A bare "hc" is not a name. Values above 0xFFFF, such as 70000, do not fit a help context
        // and are dropped.
        if (pos >= header.size() || header[pos] != ';' || name.size() == 2 || value > 0xFFFF) {
            continue;
        }
        // If a name is declared twice, emplace keeps the first number.
        names.emplace(std::string(name), uint16_t(value));
    }
    return names;
}

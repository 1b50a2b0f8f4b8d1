/*
 * Splits a text into at most maxLines lines of the given width. Each step takes blanks and then a
 * word, stopping at the width, at the end of the text or at character 13. When a line overshoots,
 * it is cut back to the start of its last word, or cut mid-word when a single word is too wide.
 */
#include "framework/dialogs/text_layout.h"

std::vector<TTextLine> LayoutText(std::string_view s, int width, int maxLines) {
    std::vector<TTextLine> lines;
    // A width of zero or less yields no lines.
    if (width <= 0) return lines;
    const size_t size = s.size();
    const size_t w = static_cast<size_t>(width);
    size_t p = 0;
    bool center = false;
    while (p < size && static_cast<int>(lines.size()) < maxLines) {
        // The centring marker counts only at the start of a line. It stays in force for the
        // wrapped lines that follow, until a character 13 resets it.
        if (s[p] == 3) {
            center = true;
            ++p;
        }
        size_t start = p;
        size_t lastBreak = p;
        // Take whole words (leading blanks included) while they fit.
        do {
            lastBreak = p;
            while (p < size && s[p] == ' ') ++p;
            while (p < size && s[p] != ' ' && s[p] != 13) ++p;
        } while (p < size && p < start + w && s[p] != 13);
        // Example: width 5 and "abcdefgh" give "abcde" and then "fgh".
        if (p > start + w) p = lastBreak > start ? lastBreak : start + w;
        TTextLine line;
        line.Text = std::string(s.substr(start, p - start));
        if (center) {
            // Trailing blanks do not count when centring.
            size_t shown = line.Text.find_last_not_of(' ');
            line.Text.resize(shown == std::string::npos ? 0 : shown + 1);
            // Example: an 8-character line in width 20 gets an indent of 6.
            line.Indent = (width - static_cast<int>(line.Text.size())) / 2;
            if (line.Indent < 0) line.Indent = 0;
        }
        lines.push_back(std::move(line));
        while (p < size && s[p] == ' ') ++p;
        // Blanks at a wrap point are skipped so the next line does not start with them, and a 10
        // right after 13 is consumed with it.
        if (p < size && s[p] == 13) {
            center = false;
            ++p;
            if (p < size && s[p] == 10) ++p;
        }
    }
    return lines;
}

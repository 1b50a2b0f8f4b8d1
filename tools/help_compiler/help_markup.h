// The inline markup of the help sources: plain text in UTF-8 with cross-references written
// [shown text](target), and a backslash that takes the next character literally (\[, \], \\);
// "\ " is a blank at which a wrapped line does not break.
// Rendering gives the text in the PC character set and where each reference stands in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct MarkupLink {
    size_t Start = 0;   // in the rendered text
    size_t Length = 0;  // of the shown text
    std::string Target;
    size_t SourceOffset = 0;  // of the "[" in the markup, for messages
};

struct RenderedMarkup {
    std::string Text;  // code page 437
    std::vector<MarkupLink> Links;
    // The first fault, with its offset in the markup; empty when there is none.
    std::string Error;
    size_t ErrorOffset = 0;
};

// The blank inside a reference's shown text in wrapped paragraphs: the PC character set's
// non-breaking space, drawn as a blank, so the layout never breaks a reference across lines.
inline constexpr char kNoBreakSpace = '\xFF';

// Renders one line or one joined paragraph. With keepTogether the blanks of shown texts and the
// escaped blanks become kNoBreakSpace.
RenderedMarkup RenderMarkup(std::string_view markup, bool keepTogether);

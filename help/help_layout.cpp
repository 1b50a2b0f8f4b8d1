// The layout of a help page into lines: cutting lines out of paragraphs, counting them, producing
// line n with a one-line cache, and placing the references on those lines.
#include <algorithm>

#include "help/help_page.h"

namespace {

constexpr char kCarriageReturn = '\r';
// The line-end scan looks at no more than this many characters.
constexpr size_t kScanLimit = 256;
// The longest line; an unwrapped run without a carriage return is cut after it.
constexpr size_t kMaxLineLength = 255;
// A wrapped line holds the width's characters and the break character after them.
constexpr int kMaxWrapWidth = int(kMaxLineLength) - 1;
constexpr int kMaxLineCount = 32767;

bool IsBreak(char c) {
    return c == ' ' || c == kCarriageReturn || c == '\n';
}

}  // namespace

std::string_view HelpPage::NextLine(std::string_view text, bool wrapped, int width, size_t& pos) {
    const size_t length = text.size();
    if (pos >= length) return {};
    const size_t w = size_t(std::clamp(width, 1, kMaxWrapWidth));
    // The line-end scan: up to and including the first carriage return. A wrapped line only
    // needs to know whether a return comes within the width and the column after it, so its
    // scan stops there.
    const size_t scanLimit = wrapped ? w + 1 : kScanLimit;
    size_t n = 0;
    bool endsAtReturn = false;
    while (n < scanLimit && pos + n < length) {
        const char c = text[pos + n];
        ++n;
        if (c == kCarriageReturn) {
            endsAtReturn = true;
            break;
        }
    }
    if (!endsAtReturn && n > kMaxLineLength) n = kMaxLineLength;
    // A run that ends at a carriage return within the width (and the one column a wrapped line
    // may take beyond it) ends there: the return never becomes a character of a wrapped line.
    if (wrapped && n >= w && !endsAtReturn) {
        size_t e = pos + w;
        if (e >= length) {
            e = length;
        } else {
            // Back to the last break character; none: cut hard after the width.
            while (e > pos && !IsBreak(text[e])) --e;
            e = e == pos ? pos + w : e + 1;
        }
        n = e - pos;
    }
    std::string_view line = text.substr(pos, n);
    pos += n;
    if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);
    return line;
}

void HelpPage::SetWrapWidth(int16_t width) {
    if (width == WrapWidth) return;
    WrapWidth = width;
    CacheLine = kEmptyCache;
}

int HelpPage::LineCount() const {
    int count = 0;
    for (const HelpParagraph& paragraph : ParaList) {
        size_t pos = 0;
        while (pos < paragraph.TextBytes.size()) {
            NextLine(paragraph.TextBytes, paragraph.Wrapped, WrapWidth, pos);
            if (++count == kMaxLineCount) return count;
        }
    }
    return count;
}

std::string HelpPage::LineText(int n) {
    if (n < 1) return {};
    int toGo = n;
    size_t paragraph = 0;
    size_t pos = 0;
    if (CacheLine != kEmptyCache && CacheLine < n) {
        toGo = n - CacheLine;
        paragraph = CacheParagraph;
        pos = CacheOffset;
    }
    CacheLine = n;
    for (; paragraph < ParaList.size(); ++paragraph, pos = 0) {
        const HelpParagraph& p = ParaList[paragraph];
        while (pos < p.TextBytes.size()) {
            std::string_view line = NextLine(p.TextBytes, p.Wrapped, WrapWidth, pos);
            if (--toGo == 0) {
                CacheParagraph = paragraph;
                CacheOffset = pos;
                return std::string(line);
            }
        }
    }
    // The text ran out: the cache stands at its end, so later lines are empty too.
    CacheParagraph = ParaList.size();
    CacheOffset = 0;
    return {};
}

HelpReferencePlace HelpPage::LocateReference(int i) const {
    HelpReferencePlace place;
    if (i < 1 || i > ReferenceCount()) return place;
    const HelpReference& reference = RefTable[size_t(i - 1)];
    const long target = reference.StartOffset;
    long before = 0;  // length of the paragraphs passed
    size_t pos = 0;   // in the current paragraph
    long lineStart = 0;
    int line = 0;
    for (size_t paragraph = 0; paragraph < ParaList.size() && before + long(pos) < target;) {
        const HelpParagraph& p = ParaList[paragraph];
        // An empty paragraph adds no line.
        if (!p.TextBytes.empty()) {
            lineStart = before + long(pos);
            NextLine(p.TextBytes, p.Wrapped, WrapWidth, pos);
            ++line;
        }
        if (pos >= p.TextBytes.size()) {
            before += long(p.TextBytes.size());
            ++paragraph;
            pos = 0;
        }
    }
    place.Column = int(target - lineStart - 1);
    place.Line = line;
    place.Length = reference.SpanLength;
    place.TargetContext = reference.TargetContext;
    return place;
}

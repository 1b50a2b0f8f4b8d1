// HelpPage: one page of the help file, its text as a list of paragraphs and its cross-references
// as offsets into that text, and the layout of that text into numbered lines of a given width.
//
// The page text is all paragraph texts joined in page order with nothing between them. A
// carriage return (13) ends a line; blank (32), carriage return and line feed (10) are the
// characters at which a wrapped paragraph may break. Lines are numbered from 1, columns from 0.
//
// Invariants: a loaded page holds only references whose first character lies inside the page
// text; the line cache describes a line of the current wrap width or is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/streams/stream.h"

// A paragraph: 3 bytes of header (length, wrap flag) and the text in the file.
struct HelpParagraph {
    // Word-wrapped to the view's width; otherwise lines end only at carriage returns.
    bool Wrapped = false;
    std::string TextBytes;
};

// A cross-reference: 5 bytes in the file (target, offset, length), little-endian.
struct HelpReference {
    uint16_t TargetContext = 0;
    int16_t StartOffset = 0;  // 1-based position of the first character in the page text
    uint8_t SpanLength = 0;
};

// Where a reference stands at the current width.
struct HelpReferencePlace {
    int Column = 0;  // from 0, in the line
    int Line = 0;    // from 1
    int Length = 0;
    uint16_t TargetContext = 0;
};

class HelpPage : public TStreamable {
  public:
    // An empty page: no paragraphs, no references, wrap width 0, empty line cache.
    HelpPage() = default;
    // Stream record: paragraph count (16-bit signed; 0 or less for none), for each paragraph
    // its length (16), wrap flag (8) and text, then the reference count (16-bit signed) and
    // the references. Counts that the stream has not got the bytes for are a read error;
    // references outside the page text are dropped.
    explicit HelpPage(TStream& s);
    void Store(TStream& s) const override;

    // Links a paragraph at the end of the page.
    void AppendParagraph(HelpParagraph paragraph);
    // Adds a reference after the others (references are kept in text order).
    void AppendReference(const HelpReference& reference);

    const std::vector<HelpParagraph>& Paragraphs() const { return ParaList; }
    const std::vector<HelpReference>& References() const { return RefTable; }
    // The length of the page text.
    size_t TextLength() const;

    // Layout. The width must be set before lines are asked for; a width below 1 counts as 1.
    void SetWrapWidth(int16_t width);
    int16_t GetWrapWidth() const { return WrapWidth; }
    // The number of lines at the current width (at most 32767).
    int LineCount() const;
    // Line n (from 1); empty past the last line. Lines asked for in increasing order continue
    // from the previous one instead of walking the text from the top.
    std::string LineText(int n);
    int ReferenceCount() const { return static_cast<int>(RefTable.size()); }
    // Reference i (from 1): the line and column of its first character at the current width.
    // A number outside 1..ReferenceCount() answers line 0, which no view row shows.
    HelpReferencePlace LocateReference(int i) const;

    // Cuts the next line out of a paragraph from pos on and advances pos past it (carriage
    // return included). The line keeps the break character it ends with, except a carriage
    // return, which is dropped.
    static std::string_view NextLine(std::string_view text, bool wrapped, int width, size_t& pos);

    // The line cache's mark for "nothing cached".
    static constexpr int kEmptyCache = 32767;

  private:
    std::vector<HelpParagraph> ParaList;
    std::vector<HelpReference> RefTable;
    int16_t WrapWidth = 0;
    // The line cache: CacheLine was produced last, from paragraph CacheParagraph, and ends at
    // CacheOffset in it. CacheParagraph == ParaList.size() means the text ran out.
    size_t CacheOffset = 0;
    int CacheLine = kEmptyCache;
    size_t CacheParagraph = 0;
};

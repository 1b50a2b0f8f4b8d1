// HelpPage's stream record and construction. The layout of the text into lines is in
// help_layout.cpp.
#include "help/help_page.h"

#include <limits>
#include <utility>

namespace {

constexpr size_t kReferenceBytes = 5;

}  // namespace

HelpPage::HelpPage(TStream& s) {
    const int16_t paragraphs = s.ReadI16();
    for (int i = 0; i < paragraphs && s.Ok(); ++i) {
        const uint16_t length = s.ReadU16();
        const uint8_t wrapped = s.ReadU8();
        // The text is allocated only when the stream holds it.
        if (!s.Ok() || length > s.Remaining()) {
            s.Error(stReadError, 0);
            return;
        }
        HelpParagraph paragraph;
        paragraph.Wrapped = wrapped != 0;
        paragraph.TextBytes.resize(length);
        s.Read(paragraph.TextBytes.data(), length);
        ParaList.push_back(std::move(paragraph));
    }
    const int16_t references = s.ReadI16();
    if (!s.Ok() || references <= 0) return;
    if (size_t(references) * kReferenceBytes > s.Remaining()) {
        s.Error(stReadError, 0);
        return;
    }
    const size_t textLength = TextLength();
    for (int i = 0; i < references; ++i) {
        HelpReference reference;
        reference.TargetContext = s.ReadU16();
        reference.StartOffset = s.ReadI16();
        reference.SpanLength = s.ReadU8();
        // A reference must start inside the text to have a place on some line.
        if (reference.StartOffset >= 1 && size_t(reference.StartOffset) <= textLength) {
            RefTable.push_back(reference);
        }
    }
}

void HelpPage::Store(TStream& s) const {
    constexpr size_t kMaxCount = std::numeric_limits<int16_t>::max();
    bool fits = ParaList.size() <= kMaxCount && RefTable.size() <= kMaxCount;
    for (const HelpParagraph& paragraph : ParaList) {
        fits = fits && paragraph.TextBytes.size() <= std::numeric_limits<uint16_t>::max();
    }
    if (!fits) {
        // The record cannot hold the page; writing part of it would leave a damaged file.
        s.Error(stWriteError, 0);
        return;
    }
    s.WriteI16(int16_t(ParaList.size()));
    for (const HelpParagraph& paragraph : ParaList) {
        s.WriteU16(uint16_t(paragraph.TextBytes.size()));
        s.WriteU8(paragraph.Wrapped ? 1 : 0);
        s.Write(paragraph.TextBytes.data(), paragraph.TextBytes.size());
    }
    s.WriteI16(int16_t(RefTable.size()));
    for (const HelpReference& reference : RefTable) {
        s.WriteU16(reference.TargetContext);
        s.WriteI16(reference.StartOffset);
        s.WriteU8(reference.SpanLength);
    }
}

void HelpPage::AppendParagraph(HelpParagraph paragraph) {
    ParaList.push_back(std::move(paragraph));
}

void HelpPage::AppendReference(const HelpReference& reference) {
    RefTable.push_back(reference);
}

size_t HelpPage::TextLength() const {
    size_t length = 0;
    for (const HelpParagraph& paragraph : ParaList) length += paragraph.TextBytes.size();
    return length;
}

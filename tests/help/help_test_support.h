// Building help files for the tests: by hand, byte by byte, to test the reader on exact layouts,
// and through the reader's writing path for the layout and viewer tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/streams/memory_stream.h"
#include "help/help_file_reader.h"
#include "help/help_page.h"

// Little-endian bytes appended field by field.
class ByteWriter {
  public:
    ByteWriter& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteWriter& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    ByteWriter& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    ByteWriter& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    uint32_t Size() const { return uint32_t(bytes.size()); }

    std::vector<uint8_t> bytes;
};

// A page of paragraphs (text, wrapped) and references (target, 1-based offset, length).
struct PageSpec {
    std::vector<std::pair<std::string, bool>> paragraphs;
    std::vector<HelpReference> references;
};

inline HelpPage MakePage(const PageSpec& spec) {
    HelpPage page;
    for (const auto& [text, wrapped] : spec.paragraphs) page.AppendParagraph({wrapped, text});
    for (const HelpReference& reference : spec.references) page.AppendReference(reference);
    return page;
}

// The 1-based offset of the first occurrence of word in the page text.
inline int16_t OffsetOf(const PageSpec& spec, const std::string& word) {
    std::string text;
    for (const auto& paragraph : spec.paragraphs) text += paragraph.first;
    const size_t at = text.find(word);
    EXPECT_NE(at, std::string::npos) << word;
    return int16_t(at + 1);
}

// A memory stream that leaves its bytes behind when the reader that owns it closes it.
class CapturingStream : public TMemoryStream {
  public:
    explicit CapturingStream(std::vector<uint8_t>& out) : out_(out) {}
    ~CapturingStream() override { out_ = Bytes(); }

  private:
    std::vector<uint8_t>& out_;
};

// A help file written through the reader's writing path: each page under its contexts.
inline std::vector<uint8_t> WriteHelpFile(
    const std::vector<std::pair<std::vector<uint16_t>, PageSpec>>& pages) {
    std::vector<uint8_t> bytes;
    HelpFileReader writer(std::make_unique<CapturingStream>(bytes));
    EXPECT_TRUE(writer.Writing());
    for (const auto& [contexts, spec] : pages) {
        EXPECT_TRUE(writer.AddPage(contexts, MakePage(spec)));
    }
    EXPECT_TRUE(writer.Close());
    return bytes;
}

// Every line of a page at a width.
inline std::vector<std::string> PageLines(HelpPage& page, int16_t width) {
    page.SetWrapWidth(width);
    std::vector<std::string> lines;
    const int count = page.LineCount();
    for (int n = 1; n <= count; ++n) lines.push_back(page.LineText(n));
    return lines;
}

inline std::unique_ptr<HelpFileReader> OpenHelp(const std::vector<uint8_t>& bytes) {
    return std::make_unique<HelpFileReader>(std::make_unique<TMemoryStream>(bytes));
}

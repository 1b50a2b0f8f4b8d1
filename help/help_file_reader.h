// HelpFileReader: reads the help file's header and index once and then one page per request.
//
// File layout (little-endian): the signature "FBHF" (4 bytes), the file size minus 8 (32), the
// index record's position (32), then page records and the index record, each an object record
// (16-bit type id, then the record) at the position that points to it.
//
// A stream without the signature opens as an empty help file: every context gives the no-help
// page. When that stream is empty, the reader is a writer: pages added with AddPage are written,
// with the index at offset 12 and the header, when it closes. A stream that holds anything else
// is never written to.
//
// Only the two expected record types are read from the file: a page position that does not
// lead to a page record gives the no-help page rather than whatever object the bytes name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/streams/memory_stream.h"
#include "framework/streams/stream.h"
#include "help/help_index.h"
#include "help/help_page.h"

class HelpFileReader {
  public:
    // Takes the open stream and reads the header and the index. Reports nothing: the caller
    // checks Ok() afterwards (a stream that failed to open or a damaged index is not OK).
    explicit HelpFileReader(std::unique_ptr<TStream> source);
    // Closes (see Close) unless that was done.
    ~HelpFileReader();
    HelpFileReader(const HelpFileReader&) = delete;
    HelpFileReader& operator=(const HelpFileReader&) = delete;

    bool Ok() const { return Source && Source->Ok(); }
    const HelpIndexTable& Index() const { return *Table; }
    // Whether the reader writes a new file (see AddPage).
    bool Writing() const { return NeedsWrite; }

    // The page for a context; the no-help page when the file has none or it cannot be read.
    std::unique_ptr<HelpPage> PageFor(uint16_t context);
    // An empty line, then " No help available in this context.".
    static std::unique_ptr<HelpPage> NoHelpPage();

    // Writing a new file: adds a page under each of the contexts. False when the reader is not
    // writing, a context is already present or the index is full.
    [[nodiscard]] bool AddPage(std::span<const uint16_t> contexts, const HelpPage& page);
    // A writer writes the index, the pages and the header. Then the stream is closed. Answers
    // whether the stream stayed OK throughout (for a reader: whether it is OK now).
    [[nodiscard]] bool Close();

  private:
    std::unique_ptr<TStream> Source;
    // The stream was empty: the header and index are written when the reader closes.
    bool NeedsWrite = false;
    std::unique_ptr<HelpIndexTable> Table;
    int32_t TablePosition = 0;
    bool closedOk_ = false;
    // A writer's page records, in the order added; the index positions of their pages are
    // offsets in here until Close places them after the index.
    TMemoryStream pendingPages_;
};

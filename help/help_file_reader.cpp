#include "help/help_file_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "help/help_types.h"

namespace {

constexpr char kSignature[4] = {'F', 'B', 'H', 'F'};
// Signature, size and index position.
constexpr int32_t kHeaderBytes = 12;
// The index record before its arrays: type id, used count, capacity.
constexpr int32_t kIndexHeadBytes = 2 + 2 + 2;
constexpr int32_t kIndexEntryBytes = 2 + 4;

constexpr char kNoHelpText[] = "\r No help available in this context.";

// Reads an object record only when it has the expected type id; anything else (another type,
// the null object) is a Get error, so no other registered type is ever built from these bytes.
template <typename T>
std::unique_ptr<T> ReadRecord(TStream& s, uint16_t id) {
    const uint16_t found = s.ReadU16();
    if (!s.Ok()) return nullptr;
    if (found != id) {
        s.Error(stGetError, int16_t(found));
        return nullptr;
    }
    auto object = std::make_unique<T>(s);
    return s.Ok() ? std::move(object) : nullptr;
}

template <typename T>
void WriteRecord(TStream& s, uint16_t id, const T& object) {
    s.WriteU16(id);
    object.Store(s);
}

}  // namespace

HelpFileReader::HelpFileReader(std::unique_ptr<TStream> source) : Source(std::move(source)) {
    TStream& s = *Source;
    s.Seek(0);
    char signature[4] = {};
    const int32_t size = s.GetSize();
    if (size > 4) s.Read(signature, sizeof signature);
    if (s.Ok() && std::memcmp(signature, kSignature, sizeof kSignature) == 0) {
        s.Seek(8);
        TablePosition = s.ReadI32();
        s.Seek(TablePosition);
        Table = ReadRecord<HelpIndexTable>(s, idHelpIndexTable);
    } else {
        TablePosition = kHeaderBytes;
        NeedsWrite = s.Ok() && size == 0;
    }
    // Every lookup needs an index, also when the file's could not be read.
    if (!Table) Table = std::make_unique<HelpIndexTable>();
}

HelpFileReader::~HelpFileReader() {
    if (Source) (void)Close();
}

std::unique_ptr<HelpPage> HelpFileReader::PageFor(uint16_t context) {
    const int32_t position = Table->PositionOf(context);
    if (position <= 0 || NeedsWrite || !Ok()) return NoHelpPage();
    Source->Seek(position);
    if (std::unique_ptr<HelpPage> page = ReadRecord<HelpPage>(*Source, idHelpPage)) return page;
    // A damaged page does not spoil the pages after it.
    Source->Reset();
    return NoHelpPage();
}

std::unique_ptr<HelpPage> HelpFileReader::NoHelpPage() {
    auto page = std::make_unique<HelpPage>();
    page->AppendParagraph(HelpParagraph{false, std::string(kNoHelpText)});
    return page;
}

bool HelpFileReader::AddPage(std::span<const uint16_t> contexts, const HelpPage& page) {
    if (!NeedsWrite || !Source || contexts.empty()) return false;
    for (size_t i = 0; i < contexts.size(); ++i) {
        const uint16_t slot = Table->SearchSlot(contexts[i]);
        if (slot < Table->UsedCount && Table->ContextNumbers[slot] == contexts[i]) return false;
        if (std::find(contexts.begin(), contexts.begin() + long(i), contexts[i]) !=
            contexts.begin() + long(i)) {
            return false;
        }
    }
    if (size_t(Table->UsedCount) + contexts.size() > 0xFFFF) return false;
    const int32_t offset = int32_t(pendingPages_.Bytes().size());
    WriteRecord(pendingPages_, idHelpPage, page);
    if (!pendingPages_.Ok()) return false;
    for (uint16_t context : contexts) {
        if (!Table->Insert(context, offset)) return false;
    }
    return true;
}

bool HelpFileReader::Close() {
    if (!Source) return closedOk_;
    TStream& s = *Source;
    if (NeedsWrite) {
        // The pages follow the index, so their positions are known once its size is.
        const int32_t pagesStart =
            TablePosition + kIndexHeadBytes + kIndexEntryBytes * int32_t(Table->Capacity);
        for (int32_t& position : Table->PagePositions) position += pagesStart;
        // The header goes in last: a file cut short by a failed write has no signature and
        // reads as an empty help file.
        const char placeholder[kHeaderBytes] = {};
        s.Seek(0);
        s.Write(placeholder, sizeof placeholder);
        s.Seek(TablePosition);
        WriteRecord(s, idHelpIndexTable, *Table);
        s.Write(pendingPages_.Bytes().data(), pendingPages_.Bytes().size());
        const int32_t size = s.GetSize();
        s.Seek(0);
        s.Write(kSignature, sizeof kSignature);
        s.WriteI32(size - 8);
        s.WriteI32(TablePosition);
        s.Flush();
        NeedsWrite = false;
    }
    closedOk_ = s.Ok();
    Source.reset();
    return closedOk_;
}

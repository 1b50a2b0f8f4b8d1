/*
 * Checks the help file reader against files built byte by byte. Such a file has a header (the
 * signature, a 32-bit size counted from byte 8, and the 32-bit position of the index record), then
 * page records, then the index record that maps context numbers to page positions. The lookup test
 * opens each file, compares the stream's state after opening, and then checks the lines each
 * context gives at width 40. The damaged-page test splices one page record into an otherwise sound
 * file and expects the no-help page, or what survives of the page, with the file still usable. The
 * writer tests capture what a reader on a stream writes and check it byte for byte, including
 * which pages it refuses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "help/help_types.h"
#include "tests/help/help_test_support.h"

namespace {

// The two lines of the page given when a context has no page or its page cannot be read, as laid
// out at width 40.
const std::vector<std::string> kNoHelp = {"", " No help available in this context."};

// An index entry of a hand-built file: the page "page <context>" is written for it unless a
// position is given.
struct Entry {
    uint16_t context;
    // When set, the index entry holds this position as it stands and no page is written for the
    // entry; cast to 32 bits, -20 becomes a position far past the end.
    std::optional<int32_t> position = std::nullopt;
};

// The page record of a one-paragraph unwrapped page without references.
void PageRecord(ByteWriter& w, const std::string& text) {
    // Type id 10000, the paragraph count, then for each paragraph a 16-bit length, a wrapped flag
    // byte and the text, then the reference count. For "page 5" this is 2+2+2+1+6+2 = 15 bytes.
    w.U16(10000).U16(1).U16(uint16_t(text.size())).U8(0).Text(text).U16(0);
}

// Header, the pages in entry order, then the index record with `capacity` entries of which the
// first `used` (by default all entries) count.
std::vector<uint8_t> HandBuilt(const std::vector<Entry>& entries, int capacity = -1,
                               int used = -1) {
    // The header's size and index fields are written as 0 and patched once the whole file is
    // known.
    ByteWriter w;
    w.Text("FBHF").U32(0).U32(0);
    std::vector<uint32_t> positions;
    for (const Entry& e : entries) {
        if (e.position) {
            positions.push_back(uint32_t(*e.position));
        } else {
            // A page's position is where its record starts, so the first page written lands at 12,
            // right after the header.
            positions.push_back(w.Size());
            PageRecord(w, "page " + std::to_string(e.context));
        }
    }
    const uint32_t index = w.Size();
    // A negative capacity or used count means the number of entries. A larger capacity pads with
    // zero contexts and positions, and the used count may be set above the capacity, as one case
    // below does.
    const size_t cap = capacity < 0 ? entries.size() : size_t(capacity);
    // Index record: type id 10001, used count, capacity, then every context followed by every
    // position, so the positions start 6 + 2 * capacity bytes into the record.
    w.U16(10001).U16(uint16_t(used < 0 ? entries.size() : size_t(used))).U16(uint16_t(cap));
    for (size_t i = 0; i < cap; ++i) w.U16(i < entries.size() ? entries[i].context : 0);
    for (size_t i = 0; i < cap; ++i) w.U32(i < entries.size() ? positions[i] : 0);
    // The size field counts the bytes after the first 8: a file of 40 bytes stores 32.
    w.PatchU32(4, w.Size() - 8);
    w.PatchU32(8, index);
    return w.bytes;
}

// The expected lines of a one-paragraph page whose text fits in 40 columns: the text as a single
// line.
std::vector<std::string> Lines(const std::string& text) {
    return {text};
}

// One hand-built file, whether the reader's stream should be Ok after opening it, and the contexts
// to look up in order with the lines each should give.
struct LookupCase {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    bool streamOk;
    std::vector<std::pair<uint16_t, std::vector<std::string>>> lookups;
};

class HelpFileReaderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterHelpTypes(); }
};

TEST_F(HelpFileReaderTest, PageForEachContext) {
    // The 5, 7, 1049 case shows that a lookup lands on the first indexed context not below the one
    // asked for: 0 and 5 give page 5, 6 gives page 7, and 1050 and above give no help. A file that
    // is empty, too short or without the signature still opens with the stream Ok, and answers
    // only with the no-help page.
    const std::vector<LookupCase> cases = {
        {"no signature",
         [] { return std::vector<uint8_t>{'H', 'E', 'L', 'P', 1, 2, 3, 4, 5, 6, 7, 8, 9}; },
         true,
         {{0, kNoHelp}, {5, kNoHelp}}},
        {"exactly the four signature bytes",
         [] {
             return std::vector<uint8_t>{'F', 'B', 'H', 'F'};
         },
         true,
         {{0, kNoHelp}}},
        {"empty file", [] { return std::vector<uint8_t>{}; }, true, {{0, kNoHelp}}},
        {"empty index", [] { return HandBuilt({}); }, true, {{0, kNoHelp}, {1049, kNoHelp}}},
        {"contexts 5, 7 and 1049",
         [] {
             return HandBuilt({{5}, {7}, {1049}});
         },
         true,
         {{0, Lines("page 5")},
          {5, Lines("page 5")},
          {6, Lines("page 7")},
          {7, Lines("page 7")},
          {8, Lines("page 1049")},
          {1049, Lines("page 1049")},
          {1050, kNoHelp},
          {65535, kNoHelp}}},
        {"a page position of 0",
         [] {
             // Position 0 points at the signature, not at a page record, so context 7 and the 6
             // that maps to it give no help while the other entries still work.
             return HandBuilt({{5}, {7, 0}, {1049}});
         },
         true,
         {{6, kNoHelp}, {7, kNoHelp}, {1049, Lines("page 1049")}}},
        {"a negative page position",
         [] {
             return HandBuilt({{5, -20}});
         },
         true,
         {{5, kNoHelp}}},
        {"a page position past the end, then a good page",
         [] {
             // A failed read leaves later lookups working, and asking for 5 again gives no help
             // again.
             return HandBuilt({{5, 100000}, {7}});
         },
         true,
         {{5, kNoHelp}, {7, Lines("page 7")}, {5, kNoHelp}}},
        {"a page position at the index record",
         [] {
             std::vector<uint8_t> file = HandBuilt({{5}, {7, 0}});
             // The index position's two low bytes, enough here since the file is far shorter than
             // 65536 bytes. Writing them into entry 1's position points context 7 at the index
             // record itself, a record of another type.
             const uint32_t index = file[8] | file[9] << 8;
             file[file.size() - 4] = uint8_t(index);  // entry 1's position, the last field
             file[file.size() - 3] = uint8_t(index >> 8);
             return file;
         },
         true,
         {{7, kNoHelp}, {5, Lines("page 5")}}},
        {"entries past the used count",
         [] {
             // Capacity 3 with only 1 used: 7 and 1049 give no help even though their pages and
             // positions are in the file.
             return HandBuilt({{5}, {7}, {1049}}, 3, 1);
         },
         true,
         {{5, Lines("page 5")}, {7, kNoHelp}, {1049, kNoHelp}}},
        {"a used count above the capacity",
         [] {
             // A used count of 9 over a capacity of 2: context 7, the last stored entry, is still
             // found, and 8, past it, gives no help.
             return HandBuilt({{5}, {7}}, 2, 9);
         },
         true,
         {{7, Lines("page 7")}, {8, kNoHelp}}},
        {"an index position past the end",
         [] {
             std::vector<uint8_t> file = HandBuilt({{5}});
             // Raising byte 1 of the index position moves it tens of kilobytes past the end, so
             // opening leaves the stream not Ok and every lookup gives no help.
             file[9] = 0x7F;
             return file;
         },
         false,
         {{5, kNoHelp}}},
        {"a capacity the file has not got the bytes for",
         [] {
             std::vector<uint8_t> file = HandBuilt({{5}});
             // The capacity field sits 4 bytes into the index record, after the type id and the
             // used count.
             const size_t capacity = size_t(file[8] | file[9] << 8) + 4;
             file[capacity] = 0x60;
             file[capacity + 1] = 0xEA;  // 60000
             return file;
         },
         false,
         {{5, kNoHelp}}},
    };
    // Every lookup must return a page, never null, even from a file that failed to open.
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = c.file();
        auto reader = OpenHelp(file);
        EXPECT_EQ(reader->Ok(), c.streamOk);
        for (const auto& [context, lines] : c.lookups) {
            std::unique_ptr<HelpPage> page = reader->PageFor(context);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(PageLines(*page, 40), lines) << "context " << context;
        }
    }
}

// A file whose context 5 leads to the given page record.
std::vector<uint8_t> FileWithPage(const ByteWriter& record) {
    // Entry 5 is given position 12 and no page, so the index first sits at 12; inserting the
    // record there pushes the index back by the record's size.
    std::vector<uint8_t> file = HandBuilt({{5, 12}});
    // Put the record at 12, in front of the index, and move the index behind it.
    file.insert(file.begin() + 12, record.bytes.begin(), record.bytes.end());
    const uint32_t index = uint32_t(12 + record.bytes.size());
    ByteWriter header;
    // Both header fields are rewritten after the insertion: the size from the grown file, and the
    // index position behind the record.
    header.U32(uint32_t(file.size() - 8)).U32(index);
    std::copy(header.bytes.begin(), header.bytes.end(), file.begin() + 4);
    return file;
}

TEST_F(HelpFileReaderTest, DamagedPagesStayInsideTheFile) {
    struct Case {
        const char* name;
        ByteWriter record;
        std::vector<std::string> lines;
        int references;
    };
    // A record that claims more than the file holds, in a paragraph length, a paragraph count or a
    // reference count, turns the whole page into the no-help page. A reference is a 16-bit target,
    // a 16-bit 1-based offset and an 8-bit length. One starting past the text (offset 4 of "abc",
    // or 0xFFFF) is dropped and the others are kept. A paragraph count of 0x8000 gives an empty
    // page, and its only reference, at offset 1 of no text, is dropped too.
    const std::vector<Case> cases = {
        {"a paragraph longer than the file",
         ByteWriter().U16(10000).U16(1).U16(60000).U8(0).Text("short"), kNoHelp, 0},
        {"more paragraphs than the file holds",
         ByteWriter().U16(10000).U16(3).U16(2).U8(0).Text("ab").U16(0), kNoHelp, 0},
        {"a reference count the file has not got the bytes for",
         ByteWriter().U16(10000).U16(1).U16(2).U8(0).Text("ab").U16(30000).U16(5).U16(1).U8(1),
         kNoHelp, 0},
        {"references past the page text are dropped",
         ByteWriter()
             .U16(10000)
             .U16(1)
             .U16(3)
             .U8(0)
             .Text("abc")
             .U16(3)
             .U16(7)
             .U16(2)
             .U8(1)  // inside
             .U16(8)
             .U16(4)
             .U8(1)  // one past the text
             .U16(9)
             .U16(0xFFFF)
             .U8(1),  // negative
         {"abc"},
         1},
        {"a negative paragraph count",
         ByteWriter().U16(10000).U16(0x8000).U16(1).U16(7).U16(1).U8(1),
         {},
         0},
        {"a record of another type", ByteWriter().U16(10001).U16(0).U16(0), kNoHelp, 0},
        {"the null object", ByteWriter().U16(0), kNoHelp, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reader = OpenHelp(FileWithPage(c.record));
        // The file around the record is sound, so the reader opens Ok before any page is read.
        ASSERT_TRUE(reader->Ok());
        std::unique_ptr<HelpPage> page = reader->PageFor(5);
        EXPECT_EQ(PageLines(*page, 40), c.lines);
        EXPECT_EQ(page->ReferenceCount(), c.references);
        EXPECT_TRUE(reader->Ok()) << "a damaged page leaves the file usable";
    }
}

TEST_F(HelpFileReaderTest, EmptyPageAndEmptyParagraph) {
    // Paragraph count 0 and reference count 0; a paragraph of length 0 takes 3 bytes.
    ByteWriter empty;
    // Paragraph count 0, then reference count 0: a page with no lines at all, not the no-help
    // page.
    empty.U16(10000).U16(0).U16(0);
    auto reader = OpenHelp(FileWithPage(empty));
    EXPECT_TRUE(PageLines(*reader->PageFor(5), 40).empty());

    ByteWriter zeroLength;
    // A zero-length wrapped paragraph, then "ok": both paragraphs are kept, but the empty one
    // gives no line.
    zeroLength.U16(10000).U16(2).U16(0).U8(1).U16(2).U8(0).Text("ok").U16(0);
    reader = OpenHelp(FileWithPage(zeroLength));
    std::unique_ptr<HelpPage> page = reader->PageFor(5);
    ASSERT_EQ(page->Paragraphs().size(), 2u);
    EXPECT_EQ(PageLines(*page, 40), std::vector<std::string>{"ok"});
}

TEST_F(HelpFileReaderTest, WriterLaysTheFileOutByteForByte) {
    PageSpec spec{{{"Hi", false}}, {{7, 1, 2}}};
    std::vector<uint8_t> file = WriteHelpFile({{{5, 3}, spec}});
    ByteWriter expected;
    // The writer puts the index right after the header, at 12, and the pages after it, the other
    // way round from HandBuilt.
    expected.Text("FBHF").U32(0).U32(12);
    // The index at 12: type id, used count, capacity, contexts, positions.
    const uint32_t page = 12 + 2 + 2 + 2 + 2 * 2 + 2 * 4;
    // The contexts come out sorted, 3 before 5, though the page was added under 5 then 3, and both
    // point at the one page record.
    expected.U16(10001).U16(2).U16(2).U16(3).U16(5).U32(page).U32(page);
    // One unwrapped paragraph "Hi" and one reference: target 7, offset 1, length 2.
    expected.U16(10000).U16(1).U16(2).U8(0).Text("Hi").U16(1).U16(7).U16(1).U8(2);
    expected.PatchU32(4, expected.Size() - 8);
    EXPECT_EQ(file, expected.bytes);

    // Read back, the file opens for reading only.
    auto reader = OpenHelp(file);
    EXPECT_TRUE(reader->Ok());
    EXPECT_FALSE(reader->Writing());
    std::unique_ptr<HelpPage> read = reader->PageFor(3);
    EXPECT_EQ(PageLines(*read, 40), std::vector<std::string>{"Hi"});
    ASSERT_EQ(read->ReferenceCount(), 1);
    EXPECT_EQ(read->LocateReference(1).TargetContext, 7);
}

TEST_F(HelpFileReaderTest, WriterRefusesAContextTwice) {
    std::vector<uint8_t> bytes;
    HelpFileReader writer(std::make_unique<CapturingStream>(bytes));
    const HelpPage page = MakePage({{{"x", false}}, {}});
    const std::vector<uint16_t> first = {5, 7};
    const std::vector<uint16_t> again = {9, 7};
    const std::vector<uint16_t> twice = {11, 11};
    EXPECT_TRUE(writer.AddPage(first, page));
    // 7 is already in the index, so the whole call is refused and 9 is not added either, as the
    // final used count of 2 shows.
    EXPECT_FALSE(writer.AddPage(again, page));
    // A context repeated within one call is refused as well.
    EXPECT_FALSE(writer.AddPage(twice, page));
    EXPECT_TRUE(writer.Close());
    auto reader = OpenHelp(bytes);
    EXPECT_EQ(reader->Index().UsedCount, 2);
}

TEST_F(HelpFileReaderTest, StartedFromScratchOnAnEmptyStreamWritesAnEmptyIndex) {
    std::vector<uint8_t> bytes;
    { HelpFileReader reader(std::make_unique<CapturingStream>(bytes)); }
    // A reader on an empty stream starts a new file and writes it when destroyed: the header with
    // size 10 (18 bytes less 8) and index position 12, then an index record with no entries.
    ByteWriter expected;
    expected.Text("FBHF").U32(10).U32(12).U16(10001).U16(0).U16(0);
    EXPECT_EQ(bytes, expected.bytes);
}

TEST_F(HelpFileReaderTest, ANonEmptyFileWithoutSignatureIsNeverWritten) {
    // A stream that has bytes but no signature is neither read as help nor written: pages are
    // refused, lookups give no help, and the bytes are left as they were.
    const std::vector<uint8_t> original = {'n', 'o', 't', 'e', 's', '\r', '\n'};
    std::vector<uint8_t> bytes;
    {
        auto stream = std::make_unique<CapturingStream>(bytes);
        stream->Write(original.data(), original.size());
        HelpFileReader reader(std::move(stream));
        EXPECT_TRUE(reader.Ok());
        EXPECT_FALSE(reader.Writing());
        const std::vector<uint16_t> contexts = {5};
        EXPECT_FALSE(reader.AddPage(contexts, MakePage({{{"x", false}}, {}})));
        EXPECT_EQ(PageLines(*reader.PageFor(0), 40), kNoHelp);
    }
    EXPECT_EQ(bytes, original);
}

}  // namespace

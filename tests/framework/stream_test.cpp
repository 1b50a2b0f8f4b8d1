/*
 * Tests the byte-level stream primitives on an in-memory stream and on file streams: fixed-width
 * little-endian numbers, strings with a one-byte length, and positioning with Seek, Skip and
 * Truncate. The error model is checked closely. The first error sticks, later reads give zeros,
 * writes and seeks do nothing, and later errors do not replace it until Reset. The file tests run
 * once for the plain stream and once each for two buffer sizes, so buffered and plain streams must
 * agree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/streams/file_stream.h"
#include "framework/streams/memory_stream.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Stream, NumbersAreLittleEndianAndStringsCounted) {
    TMemoryStream s;
    s.WriteU8(0xAB);
    s.WriteU16(0x1234);
    s.WriteU32(0xDEADBEEF);
    s.WriteI16(-2);
    s.WriteStr("hi");
    // The length is one byte, so 300 characters are cut to 255 and the string takes 1 + 255 = 256
    // bytes. The 12 bytes before it are 1 + 2 + 4 + 2 + 3.
    s.WriteStr(std::string(300, 'z'));  // cut to 255
    // -2 as a 16-bit value is 0xFFFE, hence 0xFE, 0xFF; "hi" is its length 2 followed by its
    // characters.
    EXPECT_EQ(Bytes(s.Bytes().begin(), s.Bytes().begin() + 12),
              (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 2, 'h', 'i'}));
    EXPECT_EQ(s.GetSize(), 12 + 256);

    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0xAB);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(s.ReadI16(), -2);
    EXPECT_EQ(s.ReadStr(), "hi");
    EXPECT_EQ(s.ReadStr(), std::string(255, 'z'));
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(s.Status, stOk);
}

TEST(Stream, ErrorIsStickyReadsGiveZerosWritesNothing) {
    TMemoryStream s(Bytes{1, 2, 3});
    // Only 3 bytes are there for a 4-byte read, so none of them are used and the result is 0.
    EXPECT_EQ(s.ReadU32(), 0u);  // past the end: zeros, read error
    EXPECT_EQ(s.Status, stReadError);
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0);  // the seek did nothing and reads stay zero
    EXPECT_EQ(s.ReadStr(), "");
    s.WriteU16(7);
    EXPECT_EQ(s.Bytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(s.GetPos(), -1);
    EXPECT_EQ(s.Remaining(), 0u);
    s.Error(stPutError, 5);  // the first cause stays
    EXPECT_EQ(s.Status, stReadError);

    // Reset clears the error, and only then do Seek and reads work again; bytes 2, 3 at offset 1
    // read as 0x0302.
    s.Reset();
    s.Seek(1);
    EXPECT_EQ(s.ReadU16(), 0x0302);
}

TEST(Stream, StringLengthPastTheEndIsAReadError) {
    // The length byte claims 200 characters but only 2 follow, so nothing is returned.
    TMemoryStream s(Bytes{200, 'a', 'b'});
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.Status, stReadError);
}

TEST(Stream, SeekOutsideAndSkipPastTheEndFail) {
    TMemoryStream a(Bytes{1, 2});
    // Seeking past the end of a 2-byte stream is a plain error, while skipping past it is a read
    // error.
    a.Seek(3);
    EXPECT_EQ(a.Status, stError);
    TMemoryStream b(Bytes{1, 2});
    b.Skip(3);
    EXPECT_EQ(b.Status, stReadError);
    TMemoryStream c(Bytes{1, 2, 3});
    c.Skip(2);
    EXPECT_EQ(c.ReadU8(), 3);
    c.Seek(1);
    // Truncate drops everything from the current position, here offset 1, to the end.
    c.Truncate();
    EXPECT_EQ(c.Bytes(), Bytes{1});
}

class FileStream : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The process id and the parameter make the name unique to each run and each buffer size;
        // TearDown removes the file.
        path_ = ::testing::TempDir() + "kdx_stream_" + std::to_string(::getpid()) + "_" +
                std::to_string(GetParam());
    }
    void TearDown() override { std::remove(path_.c_str()); }
    // Buffer size 0 means the plain file stream.
    std::unique_ptr<TDosStream> Open(uint16_t mode) {
        if (GetParam() == 0) return std::make_unique<TDosStream>(path_, mode);
        // Both buffer sizes are smaller than the 5000-byte block the tests write, so the block
        // never fits in the buffer at once.
        return std::make_unique<TBufStream>(path_, mode, uint16_t(GetParam()));
    }
    std::string path_;
};

TEST_P(FileStream, WriteSeekReadTruncate) {
    Bytes big(5000);
    // i * 7 is cut to its low byte, so the block is not a plain run and a misplaced byte shows up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7);
    {
        auto s = Open(stCreate);
        ASSERT_EQ(s->Status, stOk);
        s->WriteStr("header");
        s->Write(big.data(), big.size());
        s->WriteU32(0x01020304);
        // "header" takes 1 + 6 = 7 bytes, then come the 5000-byte block and the 4-byte number.
        EXPECT_EQ(s->GetSize(), int32_t(7 + 5000 + 4));
        s->Seek(1);  // overwrite inside what was written
        // Overwrites "he" at offset 1, just after the length byte, and leaves the size unchanged.
        s->Write("HE", 2);
        s->Seek(0);
        EXPECT_EQ(s->ReadStr(), "HEader");
        Bytes back(5000);
        s->Read(back.data(), back.size());
        EXPECT_EQ(back, big);
        EXPECT_EQ(s->ReadU32(), 0x01020304u);
        s->Seek(7 + 5000);
        // Cuts at 7 + 5000, dropping the trailing number; the reopened file must be exactly that
        // long.
        s->Truncate();
        EXPECT_EQ(s->Status, stOk);
    }
    auto r = Open(stOpenRead);
    EXPECT_EQ(r->GetSize(), int32_t(7 + 5000));
    r->Seek(7 + 4999);
    EXPECT_EQ(r->ReadU8(), big[4999]);
    // Offset 5007 is the end, so this read gives 0 and a read error.
    EXPECT_EQ(r->ReadU8(), 0);  // past the end
    EXPECT_EQ(r->Status, stReadError);
}

TEST_P(FileStream, ReadModeIsReadOnlyAndMissingFileFailsToOpen) {
    auto missing = Open(stOpenRead);
    EXPECT_EQ(missing->Status, stInitError);
    // A missing file fails in the constructor, with a nonzero ErrorInfo and zeros from every read
    // after it.
    EXPECT_NE(missing->ErrorInfo, 0);
    EXPECT_EQ(missing->ReadU16(), 0);

    { std::ofstream(path_) << "abc"; }
    {
        auto r = Open(stOpenRead);
        ASSERT_EQ(r->Status, stOk);
        r->Write("x", 1);
        // The status is checked after Flush, so the buffered variants must report the failed write
        // just as the plain one does.
        r->Flush();
        EXPECT_EQ(r->Status, stWriteError);
    }
    std::ifstream in(path_);
    std::string text;
    in >> text;
    // The rejected write left the file's contents as they were.
    EXPECT_EQ(text, "abc");
}

INSTANTIATE_TEST_SUITE_P(PlainAndBuffered, FileStream, ::testing::Values(0, 16, 1024));

}  // namespace

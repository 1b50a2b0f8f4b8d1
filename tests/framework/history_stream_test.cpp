/*
 * Checks how the history block is written to and read from a stream. StoreHistory writes a 16-bit
 * little-endian byte count and then the block; LoadHistory replaces all current lists with what it
 * reads. The tests cover a count larger than the block and a record cut short, which must leave
 * only the start byte.
 */
#include "framework/history/history_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/history/history_list.h"
#include "framework/streams/memory_stream.h"

namespace {

using Bytes = std::vector<uint8_t>;

class HistoryStream : public ::testing::Test {
  protected:
    void TearDown() override { ClearHistory(); }
};

TEST_F(HistoryStream, StoresCountThenBlockAndLoadsItBack) {
    ClearHistory();
    HistoryAdd(10, "find");
    HistoryAdd(100, "a.txt");
    TMemoryStream s;
    StoreHistory(s);
    // 16 = 1 start byte + (3 + 5) for "a.txt" + (3 + 4) for "find", as low byte then high byte;
    // the newer "a.txt" comes first.
    EXPECT_EQ(s.Bytes(),
              (Bytes{16, 0, 0, 0, 100, 5, 'a', '.', 't', 'x', 't', 0, 10, 4, 'f', 'i', 'n', 'd'}));
    ClearHistory();
    HistoryAdd(11, "gone");
    s.Seek(0);
    LoadHistory(s);
    // Loading replaces the lists, so "gone", added after the store, has disappeared.
    EXPECT_EQ(HistoryCount(11), 0);
    EXPECT_EQ(HistoryStr(10, 0), "find");
    EXPECT_EQ(HistoryStr(100, 0), "a.txt");
}

TEST_F(HistoryStream, CountAboveBlockSizeCopiesAtMostTheBlock) {
    // 0x0800 in little-endian order is 2048. The record is a start byte and 511 four-byte entries
    // for list 1, padded with zeros to 2048 bytes.
    Bytes bytes{0x00, 0x08};  // 2048 bytes follow
    bytes.push_back(0);
    for (int i = 0; i < 2047 / 4; ++i) bytes.insert(bytes.end(), {0, 1, 1, 'x'});
    bytes.resize(2 + 2048, 0);
    bytes.push_back(0xEE);  // whatever follows the record is still there to read
    TMemoryStream s(bytes);
    LoadHistory(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_LE(HistoryUsed(), kHistoryBlockSize);
    // Only the first 1024 bytes are kept: the start byte plus 255 whole entries, since (1024 - 1)
    // / 4 = 255.
    EXPECT_EQ(HistoryCount(1), (1024 - 1) / 4);  // whole entries of the first 1024 bytes
    // The byte after the record is still there, so all 2048 counted bytes were consumed even
    // though only 1024 were kept.
    EXPECT_EQ(s.ReadU8(), 0xEE);
}

TEST_F(HistoryStream, CutShortLeavesTheListsEmpty) {
    HistoryAdd(10, "find");
    TMemoryStream full;
    StoreHistory(full);
    for (size_t n = 0; n < full.Bytes().size(); ++n) {
        HistoryAdd(10, "before");
        TMemoryStream s(Bytes(full.Bytes().begin(), full.Bytes().begin() + n));
        LoadHistory(s);
        // For every cut, including an empty stream, a failed load clears the lists: "before" is
        // gone too and only the start byte is left.
        EXPECT_EQ(HistoryUsed(), 1) << n;
    }
}

}  // namespace

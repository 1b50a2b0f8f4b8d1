/*
 * Checks the history lists that share one byte block. Each list is chosen by a one-byte number,
 * HistoryAdd puts text at the front of its list, and HistoryCount and HistoryStr read a list back
 * newest first. The fixture clears the global history around every test. Later tests pin the
 * block's byte layout, the dropping of the oldest entries when the block fills, and how
 * SetHistoryBlock takes in a cut or damaged block.
 */
#include "framework/history/history_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HistoryList : public ::testing::Test {
  protected:
    // The history is global state, so it is cleared both before and after each test to keep tests
    // from seeing each other's entries.
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }

    // Reads indexes 0 to HistoryCount(id) - 1, so the vector comes out newest first.
    static std::vector<std::string> List(uint8_t id) {
        std::vector<std::string> items;
        for (int i = 0; i < HistoryCount(id); ++i) items.push_back(HistoryStr(id, i));
        return items;
    }
};

using Strings = std::vector<std::string>;

TEST_F(HistoryList, NewestFirstAndListsKeptApartByNumber) {
    HistoryAdd(10, "alpha");
    HistoryAdd(11, "other");
    HistoryAdd(10, "beta");
    HistoryAdd(10, "gamma");
    EXPECT_EQ(List(10), (Strings{"gamma", "beta", "alpha"}));
    EXPECT_EQ(List(11), (Strings{"other"}));
    EXPECT_EQ(List(12), Strings{});
    // An index past the end, or a negative one, gives an empty string rather than failing.
    EXPECT_EQ(HistoryStr(10, 3), "");
    EXPECT_EQ(HistoryStr(10, -1), "");
}

TEST_F(HistoryList, DuplicateMovesToFrontOnlyWithinItsList) {
    HistoryAdd(10, "a");
    HistoryAdd(11, "a");
    HistoryAdd(10, "b");
    HistoryAdd(10, "c");
    HistoryAdd(10, "a");
    // Adding "a" again to list 10 moves the older "a" to the front instead of keeping a second
    // copy; the "a" in list 11 is not touched.
    EXPECT_EQ(List(10), (Strings{"a", "c", "b"}));
    EXPECT_EQ(List(11), (Strings{"a"}));
}

TEST_F(HistoryList, EmptyTextIgnoredAndLongTextCut) {
    HistoryAdd(1, "");
    EXPECT_EQ(HistoryCount(1), 0);
    HistoryAdd(1, std::string(300, 'x'));
    // 300 characters are stored as their first 255, which fit a one-byte length.
    EXPECT_EQ(HistoryStr(1, 0), std::string(255, 'x'));
}

TEST_F(HistoryList, OldestDroppedWhenBlockIsFull) {
    // Each entry takes 3 + 100 bytes; the block (1024 bytes with its start byte) holds 9 of them.
    for (int i = 0; i < 20; ++i) {
        // Twenty 100-character texts alternate between lists 0 and 1, and each ends in its own
        // letter 'A' + i. After the block fills, only the last nine adds (i = 11 to 19, letters L
        // to T) remain: 1 + 9 * 103 = 928 bytes, while a tenth would need 1031.
        HistoryAdd(uint8_t(i % 2), std::string(99, 'a') + char('A' + i));
        EXPECT_LE(HistoryUsed(), kHistoryBlockSize);
    }
    EXPECT_EQ(HistoryCount(0) + HistoryCount(1), 9);
    EXPECT_EQ(HistoryStr(1, 0).back(), 'T');  // newest kept
    // List 1 kept the odd adds 11, 13, 15, 17 and 19, so its index 4 holds 'L'; list 0 kept 12,
    // 14, 16 and 18, so index 3 holds 'M' and index 4 is empty.
    EXPECT_EQ(HistoryStr(1, 4).back(), 'L');  // the oldest still there
    EXPECT_EQ(HistoryStr(0, 3).back(), 'M');
    EXPECT_EQ(HistoryStr(0, 4), "");
}

TEST_F(HistoryList, BlockLayoutIsStartByteThenEntriesNewestFirst) {
    HistoryAdd(100, "ab");
    HistoryAdd(10, "c");
    // The start byte 0 comes first, then each entry as a 0 marker, the list number, a length byte
    // and the text. "c" was added last, so it comes first.
    const std::vector<uint8_t> expected{0, 0, 10, 1, 'c', 0, 100, 2, 'a', 'b'};
    auto block = HistoryBlock();
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), expected);

    ClearHistory();
    SetHistoryBlock(expected);
    EXPECT_EQ(List(10), (Strings{"c"}));
    EXPECT_EQ(List(100), (Strings{"ab"}));
}

TEST_F(HistoryList, DamagedBlockKeepsWholeEntriesOnly) {
    const std::vector<uint8_t> good{0, 0, 10, 1, 'c', 0, 100, 2, 'a', 'b'};
    // Cut at every length: only the entries that end inside the cut survive.
    for (size_t n = 0; n <= good.size(); ++n) {
        SetHistoryBlock(std::span(good.data(), n));
        // The entry for list 10 spans bytes 1 to 4, so a cut of at least 5 bytes keeps it; the
        // entry for 100 needs all 10.
        EXPECT_EQ(HistoryCount(10), n >= 5 ? 1 : 0) << n;
        EXPECT_EQ(HistoryCount(100), n >= 10 ? 1 : 0) << n;
        // Even an empty input leaves the start byte, so at least 1 byte is used.
        EXPECT_LE(HistoryUsed(), n == 0 ? 1u : n);
    }
    // A length byte that points past the end, a missing start byte, a bad entry marker.
    SetHistoryBlock(std::vector<uint8_t>{0, 0, 10, 200, 'x'});
    // Of an entry whose length runs past the end, nothing is kept but the start byte.
    EXPECT_EQ(HistoryUsed(), 1);
    SetHistoryBlock(std::vector<uint8_t>{7, 0, 10, 1, 'x'});
    EXPECT_EQ(HistoryCount(10), 0);
    SetHistoryBlock(std::vector<uint8_t>{0, 0, 10, 1, 'x', 9, 10, 1, 'y'});
    // The bad marker 9 ends the reading there: "x" before it is kept and "y" after it is not.
    EXPECT_EQ(List(10), (Strings{"x"}));
    // More than a block's worth: at most 1024 bytes are taken, and adding still works.
    std::vector<uint8_t> big(4000, 0);
    SetHistoryBlock(big);
    // 4000 input bytes are cut to the block size, and later adds still keep within it.
    EXPECT_LE(HistoryUsed(), kHistoryBlockSize);
    HistoryAdd(3, "after");
    EXPECT_EQ(HistoryStr(3, 0), "after");
    EXPECT_LE(HistoryUsed(), kHistoryBlockSize);
}

}  // namespace

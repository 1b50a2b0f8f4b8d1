/*
 * Checks the collections and the remembered colour selection. TCollection grows by its delta and
 * refuses inserts once full when the delta is 0; TStringCollection stays sorted and refuses
 * duplicates; TSortedCollection with Duplicates set puts a new equal after the ones already there.
 * A string collection is stored as count, limit and delta, each in two bytes, then the strings;
 * loading it back and loading damaged counts are both checked. The last test stores and loads
 * ColorIndexes as a length byte followed by its data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/streams/collection.h"
#include "framework/streams/color_indexes.h"
#include "framework/streams/memory_stream.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

Strings Items(const TStringCollection& c) { return Strings(c.begin(), c.end()); }

TEST(Collection, GrowsByDeltaAndRefusesWhenDeltaIsZero) {
    // A limit of 2 and a delta of 0: the third insert fails and the count stays 2.
    TCollection<int> c(2, 0);
    EXPECT_TRUE(c.Insert(1));
    EXPECT_TRUE(c.Insert(2));
    EXPECT_FALSE(c.Insert(3));
    EXPECT_EQ(c.Count(), 2);

    TCollection<int> g(1, 3);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(g.Insert(i));
    // Starting at a limit of 1, every growth adds 3, so five inserts need limits 4 and then 7.
    EXPECT_EQ(g.Limit, 7);
    EXPECT_TRUE(g.AtInsert(0, 9));
    EXPECT_EQ(*g.At(0), 9);
    // Insert positions run from 0 to Count(), so 9 is refused with six items.
    EXPECT_FALSE(g.AtInsert(9, 1));
    EXPECT_EQ(g.At(6), nullptr);
    // At returns null for any index outside 0 to Count() - 1, here 6 and -1.
    EXPECT_EQ(g.At(-1), nullptr);
    EXPECT_TRUE(g.AtFree(0));
    // After freeing index 0 the items are 0 to 4, so index 5 is out of range, and 3 sits at index
    // 3.
    EXPECT_FALSE(g.AtFree(5));
    EXPECT_EQ(g.IndexOf(3), 3);
    EXPECT_EQ(*g.FirstThat([](int v) { return v > 2; }), 3);
    EXPECT_EQ(*g.LastThat([](int v) { return v < 2; }), 1);
}

TEST(Collection, WindowNumberPoolKeepsLowestFreeNumberFirst) {
    TStringCollection pool(9, 0);
    for (const char* n : {"5", "1", "9", "3", "2", "4", "8", "6", "7"}) EXPECT_TRUE(pool.Insert(n));
    // Inserts keep the strings sorted, so the lowest number comes first whatever the insertion
    // order.
    EXPECT_EQ(*pool.At(0), "1");
    pool.AtFree(0);
    pool.AtFree(pool.IndexOf("4"));
    EXPECT_TRUE(pool.Insert("4"));
    EXPECT_FALSE(pool.Insert("4"));  // no duplicates
    EXPECT_EQ(Items(pool), (Strings{"2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(pool.Insert("1"));
    // "10" is refused because nine items fill the limit of 9 and a delta of 0 cannot grow it.
    EXPECT_FALSE(pool.Insert("10"));  // full, and delta 0 means it cannot grow
    EXPECT_EQ(pool.IndexOf("missing"), -1);
}

TEST(Collection, SortedWithDuplicatesKeepsInsertionOrderOfEquals) {
    struct ByFirst {
        bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const {
            return a.first < b.first;
        }
    };
    TSortedCollection<std::pair<int, int>, ByFirst> c(4, 4);
    c.Duplicates = true;
    c.Insert({2, 0});
    c.Insert({1, 0});
    c.Insert({2, 1});
    c.Insert({2, 2});
    // The equal keys 2 stay in insertion order after (1, 0), giving (1,0), (2,0), (2,1), (2,2).
    EXPECT_EQ(c.At(1)->second, 0);
    EXPECT_EQ(c.At(3)->second, 2);
}

TEST(Collection, StringCollectionRoundTripAndDamagedCounts) {
    TStringCollection c(4, 2);
    c.Insert("beta");
    c.Insert("alpha");
    TMemoryStream s;
    c.Store(s);
    // The count is 2, the limit 4 and the delta 2, each as a little-endian 16-bit value, followed
    // by length-prefixed strings in sorted order.
    EXPECT_EQ(s.Bytes(), (Bytes{2, 0, 4, 0, 2, 0, 5, 'a', 'l', 'p', 'h', 'a', 4, 'b', 'e', 't',
                                'a'}));
    s.Seek(0);
    TStringCollection back(s);
    EXPECT_EQ(Items(back), (Strings{"alpha", "beta"}));
    EXPECT_EQ(back.Limit, 4);
    EXPECT_EQ(back.Delta, 2);

    // A count of 65535 with a few bytes behind it is refused before anything is allocated.
    TMemoryStream bad(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 1, 'x'});
    TStringCollection none(bad);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_NE(bad.Status, stOk);
}

TEST(ColorIndexes, StoreAndLoadTheRememberedSelection) {
    ColorIndexes.reset();
    TMemoryStream s;
    StoreIndexes(s);
    // With no selection remembered, a single length byte of 0 is written.
    EXPECT_EQ(s.Bytes(), Bytes{0});

    ColorIndexes = TColorIndexes{3, {1, 0, 2, 0, 0, 4, 1}};
    TMemoryStream t;
    StoreIndexes(t);
    // The length 9 covers the group 3, the count 7 and the seven indexes.
    EXPECT_EQ(t.Bytes(), (Bytes{9, 3, 7, 1, 0, 2, 0, 0, 4, 1}));

    ColorIndexes.reset();
    t.Seek(0);
    LoadIndexes(t);
    ASSERT_TRUE(ColorIndexes);
    EXPECT_EQ(ColorIndexes->GroupIndex, 3);
    EXPECT_EQ(ColorIndexes->ColorIndex, (std::vector<uint8_t>{1, 0, 2, 0, 0, 4, 1}));

    // Length 0, a failed stream and a group count that disagrees with the length change nothing.
    for (const Bytes& bytes : {Bytes{0}, Bytes{}, Bytes{4, 1, 5, 0, 0}, Bytes{9, 1, 7}}) {
        TMemoryStream u(bytes);
        LoadIndexes(u);
        EXPECT_EQ(ColorIndexes->GroupIndex, 3);
    }
    ColorIndexes.reset();
}

}  // namespace

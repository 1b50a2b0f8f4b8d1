// Every accessory record round-trips through a memory stream byte for byte, and a record cut
// short anywhere is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "accessories/calc_panel.h"
#include "accessories/calc_readout.h"
#include "accessories/char_table.h"
#include "accessories/month_view.h"
#include "tests/accessories/accessory_test_support.h"

namespace {

// Adds nothing to AccessoryScreenTest; the test uses its Stored and Loaded helpers.
class AccessoryRecords : public AccessoryScreenTest {};

TEST_F(AccessoryRecords, RoundTripAndTruncation) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TView>()> make;
    };
    const Case cases[] = {
        {"CalcReadout", [] { return std::make_unique<CalcReadout>(TRect(3, 2, 21, 3)); }},
        {"CalcPanel", [] { return std::make_unique<CalcPanel>(); }},
        {"MonthView", [] { return std::make_unique<MonthView>(TRect(1, 1, 21, 9)); }},
        {"MonthWindow", [] { return std::make_unique<MonthWindow>(); }},
        {"CharGridView", [] { return std::make_unique<CharGridView>(TRect(1, 1, 33, 9)); }},
        {"CharInfoLine", [] { return std::make_unique<CharInfoLine>(TRect(1, 10, 33, 11)); }},
        {"CharTableWindow", [] { return std::make_unique<CharTableWindow>(); }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TView> view = c.make();
        const Bytes bytes = Stored(*view);
        // Loading as a plain TView must still rebuild the stored type, which the typeid comparison
        // checks.
        auto back = Loaded<TView>(bytes);
        ASSERT_TRUE(back) << c.name;
        const TView& loaded = *back;
        const TView& original = *view;
        EXPECT_EQ(typeid(loaded), typeid(original)) << c.name;
        // Storing the loaded copy must give the same bytes again.
        EXPECT_EQ(Stored(*back), bytes) << c.name;
        // Every proper prefix, from the empty one up to one byte short, must fail: no object and a
        // stream in the failed state.
        for (size_t length = 0; length < bytes.size(); ++length) {
            // The cast gives the iterator offset a signed type.
            TMemoryStream s(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
            EXPECT_EQ(s.GetAs<TView>(), nullptr) << c.name << " cut to " << length;
            EXPECT_FALSE(s.Ok()) << c.name << " cut to " << length;
        }
    }
}

}  // namespace

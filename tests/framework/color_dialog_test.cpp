#include "framework/dialogs/color_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/streams/color_indexes.h"
#include "tests/framework/dialog_test_support.h"

namespace {

// The groups of the program's colours command, in its order.
std::unique_ptr<TColorGroup> Groups() {
    return ColorGroup(
        "Ascii Table", WindowColorItems(wpGrayWindow),
        ColorGroup(
            "Calculator", DialogColorItems(dpGrayDialog),
            ColorGroup("Calendar",
                       AppendItems(WindowColorItems(wpCyanWindow), ColorItem("Current day", 22)),
                       ColorGroup("Desktop", DesktopColorItems(),
                                  ColorGroup("Dialog Boxes", DialogColorItems(dpGrayDialog),
                                             ColorGroup("Editor", WindowColorItems(wpBlueWindow),
                                                        ColorGroup("Menus", MenuColorItems())))))));
}

// A palette record: the length byte, then entries 1..135 with entry i holding i.
std::vector<uint8_t> Palette() {
    std::vector<uint8_t> rec(kColorRecordSize);
    rec[0] = 135;
    for (int i = 1; i <= 135; ++i) rec[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return rec;
}

TEST(ColorItems, StandardListsEditTheRightEntries) {
    auto entries = [](std::unique_ptr<TColorItem> items) {
        std::vector<std::pair<std::string, int>> out;
        for (TColorItem* i = items.get(); i != nullptr; i = i->Next.get()) {
            out.emplace_back(i->Name, i->Index);
        }
        return out;
    };
    auto gray = entries(WindowColorItems(wpGrayWindow));
    EXPECT_EQ(gray.front(), (std::pair<std::string, int>{"Frame passive", 24}));
    EXPECT_EQ(gray.back(), (std::pair<std::string, int>{"Normal text", 29}));
    auto cyan = entries(AppendItems(WindowColorItems(wpCyanWindow), ColorItem("Current day", 22)));
    EXPECT_EQ(cyan.front().second, 16);
    EXPECT_EQ(cyan.back(), (std::pair<std::string, int>{"Current day", 22}));
    EXPECT_EQ(entries(WindowColorItems(wpBlueWindow)).front().second, 8);
    auto dialog = entries(DialogColorItems(dpGrayDialog));
    ASSERT_EQ(dialog.size(), 29u);
    EXPECT_EQ(dialog.front(), (std::pair<std::string, int>{"Frame/background", 33}));
    EXPECT_EQ(dialog[18], (std::pair<std::string, int>{"Input selected", 51}));
    EXPECT_EQ(dialog.back(), (std::pair<std::string, int>{"Information pane", 61}));
    auto menus = entries(MenuColorItems());
    EXPECT_EQ(menus.front(), (std::pair<std::string, int>{"Normal", 2}));
    EXPECT_EQ(menus.back(), (std::pair<std::string, int>{"Shortcut selected", 7}));
    EXPECT_EQ(entries(DesktopColorItems()),
              (std::vector<std::pair<std::string, int>>{{"Color", 1}}));
}

TEST_F(DialogTest, ColorDialogEditsACopyAndCancelLeavesThePalette) {
    ColorIndexes.reset();
    std::vector<uint8_t> rec = Palette();
    const std::vector<uint8_t> original = rec;
    // Desktop group (the fourth), its one item, then the foreground selector: one step right.
    Begin();
    Key(kbDown);
    Key(kbDown);
    Key(kbDown);
    Key(kbAltF);
    Key(kbRight);
    Key(kbEsc);
    EXPECT_EQ(Run(std::make_unique<TColorDialog>(nullptr, Groups()),
                  std::as_writable_bytes(std::span(rec))),
              cmCancel);
    EXPECT_EQ(rec, original);
    EXPECT_FALSE(ColorIndexes.has_value());

    // The same with OK: entry 1 (0x01: blue on black) gets the next foreground colour.
    Begin();
    Key(kbDown);
    Key(kbDown);
    Key(kbDown);
    Key(kbAltF);
    Key(kbRight);
    Key(kbAltB);
    Key(kbDown);  // background one row down: colour 4 (red)
    Key(kbEnter);
    EXPECT_EQ(Run(std::make_unique<TColorDialog>(nullptr, Groups()),
                  std::as_writable_bytes(std::span(rec))),
              cmOK);
    std::vector<uint8_t> expected = original;
    expected[1] = 0x42;
    EXPECT_EQ(rec, expected);
    // The selection is remembered: group 3 selected, item 0 in each group.
    ASSERT_TRUE(ColorIndexes.has_value());
    EXPECT_EQ(ColorIndexes->GroupIndex, 3);
    EXPECT_EQ(ColorIndexes->ColorIndex.size(), 7u);
}

TEST_F(DialogTest, ColorDialogRemembersItemsPerGroup) {
    ColorIndexes.reset();
    std::vector<uint8_t> rec = Palette();
    Begin();
    Key(kbAltI);  // items of the first group
    Key(kbDown);
    Key(kbDown);  // "Frame icons"
    Key(kbAltG);
    Key(kbDown);  // Calculator
    Key(kbAltI);
    Key(kbDown);  // "Frame icons" of the dialog items
    Key(kbEnter);
    EXPECT_EQ(Run(std::make_unique<TColorDialog>(nullptr, Groups()),
                  std::as_writable_bytes(std::span(rec))),
              cmOK);
    ASSERT_TRUE(ColorIndexes.has_value());
    EXPECT_EQ(ColorIndexes->GroupIndex, 1);
    EXPECT_EQ(ColorIndexes->ColorIndex[0], 2);
    EXPECT_EQ(ColorIndexes->ColorIndex[1], 1);

    // Opened again, the dialog starts where it was left: the sample shows entry 34.
    rec[34] = 0x1E;  // yellow on blue
    Begin();
    uint16_t result = Run(
        std::make_unique<TColorDialog>(nullptr, Groups()), std::as_writable_bytes(std::span(rec)),
        [&] {
            std::vector<std::string> s = Screen();
            bool found = false;
            for (int y = 0; y < 20; ++y) {
                size_t at = s[static_cast<size_t>(y)].find("Text Text");
                if (at == std::string::npos) continue;
                std::string attrs = terminal.RowAttrs(y);
                // The sample row: find its first cell's attribute.
                int x = 0;
                for (size_t i = 0; i < at; ++i) {
                    if ((static_cast<unsigned char>(s[static_cast<size_t>(y)][i]) & 0xC0) != 0x80)
                        ++x;
                }
                EXPECT_EQ(attrs.substr(static_cast<size_t>(x) * 3, 2), "1E");
                found = true;
                break;
            }
            EXPECT_TRUE(found);
        });
    EXPECT_EQ(result, cmCancel);
}

}  // namespace

#include "accessories/char_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/accessories/accessory_test_support.h"

namespace {

TEST(CharTable, InfoTextNamesTheCharacterAndItsCodes) {
    struct Case {
        int32_t code;
        std::string text;
    };
    const Case cases[] = {
        {0, std::string("  Char: ") + '\0' + " Decimal:   0 Hex: 00  "},
        {65, "  Char: A Decimal:  65 Hex: 41  "},
        {255, "  Char: \xFF Decimal: 255 Hex: FF  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharInfoText(c.code), c.text) << c.code;
        EXPECT_EQ(CharInfoText(c.code).size(), 32u);
    }
}

class CharTableTest : public AccessoryScreenTest {
  protected:
    // A table window at the desktop's top-left corner: the grid covers screen columns 1-32 of
    // rows 2-9, the info line row 11.
    void OpenTable() {
        window = Open(std::make_unique<CharTableWindow>());
        grid = dynamic_cast<CharGridView*>(window->Current);
        ASSERT_TRUE(grid);
        window->ForEach([this](TView* v) {
            if (auto* line = dynamic_cast<CharInfoLine*>(v)) info = line;
        });
        ASSERT_TRUE(info);
    }
    void Select(int code) {
        grid->SetCursor(code % 32, code / 32);
        grid->NotifyPick();
    }

    CharTableWindow* window = nullptr;
    CharGridView* grid = nullptr;
    CharInfoLine* info = nullptr;
};

TEST_F(CharTableTest, ShowsAllCodesAndTheSelection) {
    OpenTable();
    EXPECT_EQ(Text(1, 3, 32), " !\"#$%&'()*+,-./0123456789:;<=>?");
    EXPECT_EQ(Text(1, 4, 32), "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_");
    EXPECT_EQ(Text(1, 5, 32), "`abcdefghijklmnopqrstuvwxyz{|}~⌂");
    EXPECT_NE(Text(0, 1, 34).find("ASCII Chart"), std::string::npos);
    // The frame runs a separator between the grid and the info line.
    EXPECT_EQ(Text(0, 10, 2), "╟─");
    Key('A');
    Pump();
    EXPECT_EQ(Text(1, 11, 32), "  Char: A Decimal:  65 Hex: 41  ");
    // The block cursor stands on the selected cell.
    EXPECT_EQ(terminal.Cursor().x, 2);
    EXPECT_EQ(terminal.Cursor().y, 4);
}

TEST_F(CharTableTest, KeysMoveTheSelectionAndStopAtTheEdges) {
    OpenTable();
    struct Case {
        int from;
        uint16_t key;
        int to;
    };
    const Case cases[] = {
        {0, kbLeft, 0},      {0, kbUp, 0},       {31, kbRight, 31}, {224, kbDown, 224},
        {255, kbRight, 255}, {255, kbDown, 255}, {32, kbLeft, 32},  {63, kbRight, 63},
        {31, kbDown, 63},    {40, kbUp, 8},      {40, kbLeft, 39},  {40, kbRight, 41},
        {100, kbHome, 0},    {100, kbEnd, 255},  {0, 'A', 65},      {0, '7', 55},
        {0, ' ', 32},        {100, kbPgDn, 0},   {100, kbIns, 0},   {100, kbF10, 0},
        {100, kbTab, 9},     {100, kbEsc, 27},
    };
    for (const Case& c : cases) {
        Select(c.from);
        info->ShownCode = -1;  // so that a key that does not move still has to tell it
        Key(c.key);
        Pump();
        EXPECT_EQ(grid->Code(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(info->ShownCode, c.to) << c.from << " key " << c.key;
    }
    // Tab and Esc stayed with the grid: the window is open and the grid has the focus.
    EXPECT_EQ(window->Owner, Desktop());
    EXPECT_EQ(window->Current, grid);
}

TEST_F(CharTableTest, TheMouseSelectsAndDragsCellByCell) {
    OpenTable();
    Click(1 + 5, 2 + 3);  // column 5, row 3: code 101
    Pump();
    EXPECT_EQ(info->ShownCode, 101);
    // Each drag is handled as one batch, as the mouse sends it.
    Mouse(term::InputKind::MouseDown, 1 + 10, 2 + 1);
    Mouse(term::InputKind::MouseMove, 1 + 11, 2 + 1);
    Mouse(term::InputKind::MouseMove, 1 + 11, 2 + 2);
    // Outside the grid the last selection stays.
    Mouse(term::InputKind::MouseMove, 40, 2 + 2);
    Mouse(term::InputKind::MouseMove, 1 + 31, 11);
    Mouse(term::InputKind::MouseUp, 1 + 31, 11, 0);
    Pump();
    EXPECT_EQ(grid->Code(), 75);
    EXPECT_EQ(info->ShownCode, 75);
    // Coming back in while the button is still down selects again.
    Mouse(term::InputKind::MouseDown, 1 + 3, 2);
    Mouse(term::InputKind::MouseMove, 50, 20);
    Mouse(term::InputKind::MouseMove, 1 + 31, 2 + 7);
    Mouse(term::InputKind::MouseUp, 1 + 31, 2 + 7, 0);
    Pump();
    EXPECT_EQ(grid->Code(), 255);
    EXPECT_EQ(info->ShownCode, 255);
    EXPECT_EQ(Text(1, 11, 32), "  Char: \u00A0 Decimal: 255 Hex: FF  ");  // 255 is a no-break space
}

TEST_F(CharTableTest, TwoTablesKeepSeparateSelections) {
    OpenTable();
    CharGridView* firstGrid = grid;
    CharInfoLine* firstInfo = info;
    Select(66);
    OpenTable();
    Key('z');
    Pump();
    EXPECT_EQ(grid->Code(), 'z');
    EXPECT_EQ(firstGrid->Code(), 66);
    EXPECT_EQ(firstInfo->ShownCode, 66);
}

TEST_F(CharTableTest, WindowLayout) {
    OpenTable();
    EXPECT_EQ(window->GetBounds(), TRect(0, 0, 34, 12));
    EXPECT_EQ(window->Flags, wfMove | wfClose);
    EXPECT_EQ(window->Palette, wpGrayWindow);
    EXPECT_FALSE(window->Options & ofTileable);
    EXPECT_EQ(grid->GetBounds(), TRect(1, 1, 33, 9));
    EXPECT_EQ(info->GetBounds(), TRect(1, 10, 33, 11));
    EXPECT_TRUE(info->EventMask & evBroadcast);
}

TEST_F(CharTableTest, RecordKeepsTheSelection) {
    OpenTable();
    Select(200);
    const Bytes infoBytes = Stored(*info);
    ASSERT_EQ(infoBytes.size(), 2u + 22u + 4u);
    EXPECT_EQ(Bytes(infoBytes.end() - 4, infoBytes.end()), (Bytes{200, 0, 0, 0}));
    EXPECT_EQ(Stored(*grid).size(), 2u + 22u);

    auto back = Loaded<CharTableWindow>(Stored(*window));
    ASSERT_TRUE(back);
    auto* loadedGrid = dynamic_cast<CharGridView*>(back->Current);
    ASSERT_TRUE(loadedGrid);
    EXPECT_EQ(loadedGrid->Code(), 200);
    CharInfoLine* loadedInfo = nullptr;
    back->ForEach([&](TView* v) {
        if (auto* line = dynamic_cast<CharInfoLine*>(v)) loadedInfo = line;
    });
    ASSERT_TRUE(loadedInfo);
    EXPECT_EQ(loadedInfo->ShownCode, 200);
    // The restored grid still tells its own info line.
    loadedGrid->SetCursor(1, 0);
    loadedGrid->NotifyPick();
    EXPECT_EQ(loadedInfo->ShownCode, 1);
}

TEST_F(CharTableTest, DamagedRecordsStayInsideTheTable) {
    OpenTable();
    Bytes infoBytes = Stored(*info);
    infoBytes[infoBytes.size() - 2] = 1;  // 65536
    auto line = Loaded<CharInfoLine>(infoBytes);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ShownCode, 0);
    Bytes gridBytes = Stored(*grid);
    gridBytes[2 + 8] = 99;     // cursor x
    gridBytes[2 + 10] = 0xFF;  // cursor y, low byte of -1
    gridBytes[2 + 11] = 0xFF;
    auto loaded = Loaded<CharGridView>(gridBytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Cursor, TPoint(31, 0));
}

}  // namespace

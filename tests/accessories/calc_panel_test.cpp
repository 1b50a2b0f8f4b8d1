#include "accessories/calc_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "accessories/calc_readout.h"
#include "framework/dialogs/button.h"
#include "tests/accessories/accessory_test_support.h"

namespace {

class CalcPanelTest : public AccessoryScreenTest {
  protected:
    void OpenPanel() {
        panel = Open(std::make_unique<CalcPanel>());
        readout = dynamic_cast<CalcReadout*>(panel->Current);
        ASSERT_TRUE(readout);
    }
    // The readout's 18 columns on the screen (the dialog's top-left cell is at screen (5, 4)).
    std::string Display() { return Text(kLeft + 3, kTop + 2, 18); }
    // Clicks the pad button with the label.
    void Press(char label) {
        const int i = static_cast<int>(std::string(CalcKeyLabels, 20).find(label));
        ASSERT_GE(i, 0) << label;
        Click(kLeft + (i % 4) * 5 + 2 + 1, kTop + (i / 4) * 2 + 4);
    }
    void Type(const std::string& keys) {
        for (char c : keys) Key(static_cast<uint8_t>(c));
    }

    static constexpr int kLeft = 5;
    static constexpr int kTop = 4;
    CalcPanel* panel = nullptr;
    CalcReadout* readout = nullptr;
};

TEST_F(CalcPanelTest, LaysOutTheReadoutOverTheFourByFivePad) {
    OpenPanel();
    EXPECT_EQ(panel->GetBounds(), TRect(5, 3, 29, 18));
    EXPECT_EQ(panel->Title, "Calculator");
    EXPECT_TRUE(panel->Options & ofFirstClick);
    EXPECT_EQ(Display(), "                0 ");
    // Each label stands in the second column of its 4-column button body (the fifth column is
    // the shadow).
    const char* rows[] = {"C←%±", "789/", "456*", "123-", "0.=+"};
    for (int row = 0; row < 5; ++row) {
        std::string labels;
        for (int column = 0; column < 4; ++column) {
            labels += Text(kLeft + column * 5 + 2 + 1, kTop + row * 2 + 4, 1);
        }
        EXPECT_EQ(labels, rows[row]) << row;
    }
    // No button takes the focus; the readout is the only selectable view.
    int selectable = 0;
    panel->ForEach([&](TView* v) {
        if (v->Options & ofSelectable) ++selectable;
        if (auto* button = dynamic_cast<TButton*>(v)) {
            EXPECT_EQ(button->Command, cmCalcKey);
            EXPECT_EQ(button->Flags, bfBroadcast);
        }
    });
    EXPECT_EQ(selectable, 1);
    EXPECT_EQ(readout->GetBounds(), TRect(3, 2, 21, 3));
}

TEST_F(CalcPanelTest, TypingDrivesTheReadout) {
    OpenPanel();
    Type("12+3");
    Key(kbEnter);
    Pump();
    EXPECT_EQ(Display(), "               15 ");
    Type("_");
    Pump();
    EXPECT_EQ(Display(), "              -15 ");
    // Esc deletes a character and leaves the window open.
    Type("7");
    Key(kbEsc);
    Pump();
    EXPECT_EQ(Display(), "                0 ");
    EXPECT_EQ(panel->Owner, Desktop());
    Type("123456789012345");
    Pump();
    EXPECT_EQ(Display(), "  123456789012345 ");
}

TEST_F(CalcPanelTest, ClickingTheButtonsDrivesTheReadout) {
    OpenPanel();
    for (char label : std::string("7*6=")) Press(label);
    Pump();
    EXPECT_EQ(Display(), "               42 ");
    Press('\xF1');
    Press('\x1B');
    Pump();
    EXPECT_EQ(Display(), "                0 ");
    for (char label : std::string("9/0=")) Press(label);
    Pump();
    EXPECT_EQ(Display(), "            Error ");
    Press('C');
    Pump();
    EXPECT_EQ(Display(), "                0 ");
}

TEST_F(CalcPanelTest, TheClickThatActivatesTheWindowPressesTheButton) {
    OpenPanel();
    Type("5+");
    Pump();
    // A calendar in front takes the focus; it leaves the pad's lower rows uncovered.
    Open(std::make_unique<MonthWindow>());
    EXPECT_FALSE(panel->GetState(sfSelected));
    Press('3');
    Pump();
    EXPECT_TRUE(panel->GetState(sfSelected));
    Press('=');
    Pump();
    EXPECT_EQ(Display(), "                8 ");
}

TEST_F(CalcPanelTest, RecordRestoresTheCalculation) {
    OpenPanel();
    Type("100+12_");
    Pump();
    auto back = Loaded<CalcPanel>(Stored(*panel));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, "Calculator");
    auto* loaded = dynamic_cast<CalcReadout*>(back->Current);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->DisplayText, "12");
    EXPECT_EQ(loaded->SignChar, '-');
    // Restored on the desktop, its buttons still reach its readout.
    Destroy(panel);
    panel = Open(std::move(back));
    readout = loaded;
    Press('=');
    Pump();
    EXPECT_EQ(Display(), "               88 ");
}

}  // namespace

#include <gtest/gtest.h>

#include "tests/framework/menu_test_support.h"

namespace {

std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(MenuTest, BarShowsTitlesAndStatusLineShowsItems) {
    Pump();
    EXPECT_EQ(Trim(Row(0)), "  File  Edit  Help");
    EXPECT_EQ(Trim(Row(13)), " F1 Help  F2 Save  F10 Menu");
}

TEST_F(MenuTest, OpenSubmenuSnapshotWithDimmedItem) {
    TView::DisableCommand(cmTestSave);
    Key(kbAltF);
    Key(kbDown);
    PumpAndLook([&] {
        std::vector<std::string> s = Screen();
        EXPECT_EQ(Trim(s[0]), "  File  Edit  Help");
        EXPECT_EQ(Glyphs(s[1], 0, 17), " ┌─────────────┐ ");
        EXPECT_EQ(Glyphs(s[2], 0, 17), " │ New         │ ");
        EXPECT_EQ(Glyphs(s[3], 0, 17), " │ Open     F3 │ ");
        EXPECT_EQ(Glyphs(s[4], 0, 17), " ├─────────────┤ ");
        EXPECT_EQ(Glyphs(s[5], 0, 17), " │ Save     F2 │ ");
        EXPECT_EQ(Glyphs(s[6], 0, 17), " │ Exit  ALT-X │ ");
        EXPECT_EQ(Glyphs(s[7], 0, 17), " └─────────────┘ ");
        // The highlighted item in the selected colours (its hot letter in the selected shortcut
        // colour), the disabled item dimmed, other hot letters in the shortcut colour.
        auto attr = [&](int x, int y) { return terminal.RowAttrs(y).substr(x * 3, 2); };
        EXPECT_EQ(attr(3, 3), "24");  // "O" of Open
        EXPECT_EQ(attr(4, 3), "20");  // "p"
        EXPECT_EQ(attr(3, 2), "74");  // "N" of New
        EXPECT_EQ(attr(4, 2), "70");  // "e"
        EXPECT_EQ(attr(3, 5), "78");  // "S" of Save, dimmed
        EXPECT_EQ(attr(4, 5), "78");
        // The file menu title stays highlighted on the bar.
        EXPECT_EQ(attr(2, 0), "24");
        // The status line follows the highlighted item's help context.
        EXPECT_EQ(Trim(s[13]), " F1 Help │ Open an existing file");
    });
    // After the menu has closed (and the program idled), the bar is plain again and the full
    // status line is back.
    Pump();
    EXPECT_EQ(Trim(Row(13)), " F1 Help  F2 Save  F10 Menu");
    EXPECT_EQ(terminal.RowAttrs(0).substr(2 * 3, 2), "74");
}

struct KeyCase {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> expected;
};

TEST_F(MenuTest, KeyboardOperation) {
    const std::vector<KeyCase> cases = {
        {"hot letter in open box", {kbAltF, 'o'}, {cmTestOpen}},
        {"arrows and Enter", {kbAltF, kbDown, kbDown, kbEnter}, {cmTestSave}},
        {"Up wraps to the last item", {kbAltF, kbUp, kbUp, kbEnter}, {cmTestSave}},
        {"F10 then Enter opens, Enter chooses", {kbF10, kbEnter, kbEnter}, {cmTestNew}},
        {"Right moves to the next submenu", {kbAltF, kbRight, kbEnter}, {cmUndo}},
        {"Left wraps to the last submenu", {kbAltF, kbLeft, kbEnter}, {cmTestAbout}},
        {"Alt+letter switches submenus", {kbAltF, kbAltH, 'a'}, {cmTestAbout}},
        {"Esc closes the box, Esc leaves the bar", {kbAltF, kbEsc, kbEsc, 'n'}, {}},
        {"key code while the menu is open", {kbAltE, kbF3}, {cmTestOpen}},
        {"key code with the menu closed", {kbF3, kbShiftDel}, {cmTestOpen, cmCut}},
        {"status line key", {kbF2}, {cmTestSave}},
    };
    for (const KeyCase& c : cases) {
        app->Commands.clear();
        for (uint16_t k : c.keys) Key(k < 0x100 ? static_cast<uint16_t>(k) : k);
        Pump();
        EXPECT_EQ(app->Commands, c.expected) << c.name;
    }
}

TEST_F(MenuTest, DisabledItemCannotBeChosen) {
    TView::DisableCommand(cmTestSave);
    Key(kbAltF);
    Key('s');
    Key(kbF2);   // neither the status item nor the menu key code issues it
    Key(kbEsc);  // closes the box
    Key(kbEsc);  // leaves the bar
    Pump();
    EXPECT_TRUE(app->Commands.empty());
    Pump();
    EXPECT_EQ(terminal.RowAttrs(13).substr(10 * 3, 2), "78");  // "F2 Save" dimmed
    TView::EnableCommand(cmTestSave);
    Key(kbF2);
    Pump();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmTestSave});
}

TEST_F(MenuTest, MouseOperation) {
    using term::InputKind;
    // Click on a title opens the box; a click on an item chooses it.
    Mouse(InputKind::MouseDown, 3, 0);
    Mouse(InputKind::MouseUp, 3, 0, 0);
    Mouse(InputKind::MouseDown, 5, 3);
    Mouse(InputKind::MouseUp, 5, 3, 0);
    Pump();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmTestOpen});
    // Press, drag along the bar into another box, release on an item.
    app->Commands.clear();
    Mouse(InputKind::MouseDown, 3, 0);
    Mouse(InputKind::MouseMove, 9, 0);
    Mouse(InputKind::MouseMove, 10, 2);
    Mouse(InputKind::MouseUp, 10, 2, 0);
    Pump();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmUndo});
    // A click outside the menus closes them without a command.
    app->Commands.clear();
    Mouse(InputKind::MouseDown, 3, 0);
    Mouse(InputKind::MouseUp, 3, 0, 0);
    Mouse(InputKind::MouseDown, 40, 10);
    Mouse(InputKind::MouseUp, 40, 10, 0);
    Pump();
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(Screen()[2].find("New"), std::string::npos);
}

TEST_F(MenuTest, TheWheelNeitherOpensNorChoosesFromAMenu) {
    for (uint16_t direction : {kWheelDown, kWheelUp}) {
        terminal.PushWheel(3, 0, direction);  // over "File" on the bar
    }
    Pump();
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(Screen()[1].find("New"), std::string::npos);
    // Inside an open box the wheel chooses nothing; Esc then closes the menu without a command.
    Key(kbF10);
    Key(kbDown);
    terminal.PushWheel(5, 3, kWheelUp);  // over "Open"
    PumpAndLook([&] { EXPECT_NE(Screen()[2].find("New"), std::string::npos); });
    EXPECT_TRUE(app->Commands.empty());
}

TEST_F(MenuTest, BarAloneShowsTheHighlightedTitlesContext) {
    Key(kbF10);
    Key(kbRight);
    Key(kbLeft);
    PumpAndLook([&] {
        // File is highlighted on the bar, no box open.
        EXPECT_EQ(Trim(Row(13)), " F1 Help │ File things");
        EXPECT_EQ(Screen()[2].find("New"), std::string::npos);
    });
    Pump();
    EXPECT_EQ(Trim(Row(13)), " F1 Help  F2 Save  F10 Menu");
}

// A submenu titled with character 240 (drawn as ≡) between tildes opens with Alt+Space.
class SystemMenuApp : public MenuApp {
  public:
    explicit SystemMenuApp(term::Terminal& terminal) : MenuApp(terminal, false) { InitProgram(); }
    std::unique_ptr<TView> InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = static_cast<int16_t>(r.a.y + 1);
        return std::make_unique<TMenuBar>(
            r, NewMenu(NewSubMenu(
                   "~\xF0~", 1000, NewMenu(NewItem("~C~alculator", "", 0, 1009, 1002)),
                   NewSubMenu("~F~ile", 1004, NewMenu(NewItem("~N~ew", "", 0, cmTestNew, 1006))))));
    }
};

TEST(SystemMenu, AltSpaceOpensTheMenuWithCharacter240) {
    term::MemoryTerminal terminal(term::ScreenSize{40, 10});
    SystemMenuApp app(terminal);
    terminal.PushKey(kbAltSpace);
    terminal.PushKey('c');
    app.PumpEvents();
    EXPECT_EQ(app.Commands, std::vector<uint16_t>{1009});
    EXPECT_EQ(Glyphs(terminal.RowText(0), 0, 10), "  ≡  File ");
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/views/window.h"
#include "tests/framework/menu_test_support.h"

namespace {

std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(MenuTest, StatusLineFollowsTheFocusedViewsContext) {
    auto* window = TProgram::Desktop->Make<TWindow>(TRect(2, 2, 30, 8), "W", 1);
    window->HelpCtx = 1007;
    Pump();
    // The second definition holds 1007: only its item, then the separator and the hint.
    EXPECT_EQ(Trim(Row(13)), " F1 Help │ Save the current file");
    window->HelpCtx = 500;
    Pump();
    EXPECT_EQ(Trim(Row(13)), " F1 Help  F2 Save  F10 Menu");
    // Keys of items not on display do nothing: F10 is only in the first definition.
    window->HelpCtx = 1005;
    Key(kbF10);  // the context changed just now, before any idle turn
    Pump();
    EXPECT_EQ(Trim(Row(13)), " F1 Help │ Open an existing file");
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(Screen()[2].find("New"), std::string::npos);
}

TEST_F(MenuTest, StatusItemsByMouseAndDimmedWhenDisabled) {
    using term::InputKind;
    Mouse(InputKind::MouseDown, 12, 13);
    Mouse(InputKind::MouseUp, 12, 13, 0);
    Pump();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmTestSave});
    // Released elsewhere: nothing.
    app->Commands.clear();
    Mouse(InputKind::MouseDown, 12, 13);
    Mouse(InputKind::MouseMove, 40, 13);
    Mouse(InputKind::MouseUp, 40, 13, 0);
    Pump();
    EXPECT_TRUE(app->Commands.empty());
    // A disabled item is dimmed (the menu palette's disabled colour) and does nothing.
    TView::DisableCommand(cmTestSave);
    Mouse(InputKind::MouseDown, 12, 13);
    Mouse(InputKind::MouseUp, 12, 13, 0);
    Pump();
    EXPECT_TRUE(app->Commands.empty());
    std::string attrs = terminal.RowAttrs(13);
    EXPECT_EQ(attrs.substr(1 * 3, 2), "74");   // "F1" shortcut colour
    EXPECT_EQ(attrs.substr(11 * 3, 2), "78");  // "F2" dimmed
    EXPECT_EQ(attrs.substr(14 * 3, 2), "78");  // "Save" dimmed
}

}  // namespace

#include <unistd.h>

#include <fstream>

#include "accessories/clock_view.h"
#include "app/app_commands.h"
#include "app/app_state.h"
#include "app/help_contexts.h"
#include "app/hints.h"
#include "editor/editor_defs.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"
#include "tests/app/app_test_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(AppTest, StartUpScreen) {
    Start();
    std::vector<std::string> rows = Screen();
    EXPECT_THAT(rows[0], HasSubstr("\u2261  File  Edit  Search  Window  Default  Help  Reference"));
    // The clock covers columns 71-79 of the top line.
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(71, 0, 80, 1));
    EXPECT_EQ(terminal->RowText(0).substr(terminal->RowText(0).size() - 9),
              EditorApp::Clock->TimeText + " ");
    EXPECT_THAT(rows[24], HasSubstr("F1 Help  F2 Save  F3 Open  Alt-F3 Close  F6 Next  "
                                    "F5 Previous  F10 Menu"));
    // The desktop pattern fills the rows in between.
    EXPECT_EQ(rows[12], std::string(), rows[12]) << "see below";
}

}  // namespace

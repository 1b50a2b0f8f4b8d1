// The program on terminals of any size: where new windows and the clipboard window go, the
// shadows and the video-mode toggle of small terminals, and the clock after a resize.
#include "accessories/clock_view.h"
#include "app/app_commands.h"
#include "app/editor_windows.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"

namespace {

class ScreenSizeTest : public TempDirAppTest {
  protected:
    void StartSized(term::ScreenSize size) { Start({dir_ + "/", "NUL", "NUL", "", "Y"}, size); }
    void Resize(term::ScreenSize size) {
        terminal->Resize(size);
        app->PumpEvents();
    }
    void Command(uint16_t command) {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        app->PutEvent(event);
        Run(nullptr);
    }
};

TEST_F(ScreenSizeTest, NewWindowsFillTheDesktopAndTheClipboardSpansItsFoot) {
    struct Case {
        term::ScreenSize size;
        TRect window;     // the untitled window opened at start-up, and one opened later
        TRect clipboard;  // the clipboard window
    };
    const Case cases[] = {
        {{120, 40}, TRect(0, 0, 120, 38), TRect(0, 28, 120, 38)},
        {{80, 25}, TRect(0, 0, 80, 23), TRect(0, 13, 80, 23)},
        {{60, 10}, TRect(0, 0, 60, 8), TRect(0, 0, 60, 8)},  // fewer than 10 rows: all of them
    };
    for (const Case& c : cases) {
        StartSized(c.size);
        ASSERT_NE(TProgram::Desktop->Current, nullptr);
        EXPECT_EQ(TProgram::Desktop->Current->GetBounds(), c.window) << c.size.width;
        Command(cmNewFile);
        EXPECT_EQ(TProgram::Desktop->Current->GetBounds(), c.window) << c.size.width;
        ASSERT_NE(ClipWindow, nullptr);
        EXPECT_EQ(ClipWindow->GetBounds(), c.clipboard) << c.size.width;
        app.reset();
    }
}

TEST_F(ScreenSizeTest, TwentyFiveRowsOrFewerHaveTwoColumnShadowsAndNoVideoToggle) {
    struct Case {
        int rows;
        int shadowWidth;
        bool toggle;
    };
    for (Case c : {Case{25, 2, false}, Case{24, 2, false}, Case{26, 1, true}}) {
        StartSized({80, c.rows});
        // The About box: 46 columns centred on 80, so its right edge is column 63.
        TEvent about;
        about.What = evCommand;
        about.Message.Command = cmAbout;
        app->PutEvent(about);
        bool looked = false;
        Run([&] {
            const std::string attrs = terminal->RowAttrs(10);
            auto attrAt = [&](int x) { return attrs.substr(static_cast<size_t>(3 * x), 2); };
            const std::string shadow = attrAt(63);
            EXPECT_EQ(attrAt(63 + c.shadowWidth - 1), shadow) << c.rows;
            EXPECT_NE(attrAt(63 + c.shadowWidth), shadow) << c.rows;
            EXPECT_NE(attrAt(62), shadow) << c.rows;
            looked = true;
            return false;
        });
        EXPECT_TRUE(looked);
        EXPECT_EQ(TView::CommandEnabled(cmToggleVideo), c.toggle) << c.rows;
        // Toggling where there is no other mode changes nothing.
        Command(cmToggleVideo);
        EXPECT_EQ(app->Size.y, c.toggle ? 25 : c.rows) << c.rows;
        app.reset();
    }
}

TEST_F(ScreenSizeTest, TheClockAndTheToggleFollowTheTerminal) {
    StartSized({80, 25});
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(71, 0, 80, 1));
    EXPECT_FALSE(TView::CommandEnabled(cmToggleVideo));
    Resize({100, 30});
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(91, 0, 100, 1));
    EXPECT_EQ(Row(0).substr(Row(0).size() - 9), EditorApp::Clock->TimeText + " ");
    EXPECT_EQ(app->Size, TPoint(100, 30));  // grown past 25 rows: the full height
    EXPECT_TRUE(TView::CommandEnabled(cmToggleVideo));
    Resize({70, 20});
    EXPECT_EQ(EditorApp::Clock->GetBounds(), TRect(61, 0, 70, 1));
    EXPECT_FALSE(TView::CommandEnabled(cmToggleVideo));
}

}  // namespace

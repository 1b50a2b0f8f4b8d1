#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/views/app_palettes.h"
#include "framework/views/scroller.h"
#include "tests/framework/views_test_support.h"

namespace {

class ProgramTest : public ViewsTest {};

// Counts broadcasts of one command.
class BroadcastCounter : public TView {
  public:
    BroadcastCounter(uint16_t command, int& count)
        : TView(TRect(0, 0, 1, 1)), command_(command), count_(count) {
        EventMask = evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && event.Message.Command == command_) ++count_;
    }

  private:
    uint16_t command_;
    int& count_;
};

TEST_F(ProgramTest, CommandSetChangesAreBroadcastOnceFromIdle) {
    int count = 0;
    Desktop()->Make<BroadcastCounter>(cmCommandSetChanged, count);
    Pump();
    EXPECT_EQ(count, 0);
    TView::DisableCommand(cmSaveAll);
    TView::DisableCommand(cmUndo);
    EXPECT_FALSE(TView::CommandEnabled(cmSaveAll));
    EXPECT_EQ(count, 0);  // not until the loop is idle
    Pump();
    EXPECT_EQ(count, 1);
    // Disabling what is disabled already changes nothing.
    TView::DisableCommand(cmSaveAll);
    Pump();
    EXPECT_EQ(count, 1);
    // Codes above 255 cannot be disabled.
    TView::DisableCommand(1016);
    EXPECT_TRUE(TView::CommandEnabled(1016));
}

TEST_F(ProgramTest, WindowCommandsFollowTheSelectedWindow) {
    for (uint16_t c : {cmClose, cmZoom, cmNext, cmPrev, cmResize}) {
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    }
    auto* w = AddWindow(TRect(0, 0, 20, 8), "W", 1);
    for (uint16_t c : {cmClose, cmZoom, cmNext, cmPrev, cmResize}) {
        EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    }
    Desktop()->Delete(w);
    auto window = std::make_unique<TWindow>(TRect(0, 0, 20, 8), "W", 1);
    window->Flags = wfMove;  // a window without close and zoom
    w = Desktop()->Insert(std::move(window));
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
    EXPECT_FALSE(TView::CommandEnabled(cmZoom));
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
    Desktop()->Delete(w);
    EXPECT_FALSE(TView::CommandEnabled(cmNext));
}

TEST(ProgramMonochrome, UsesTheMonochromePaletteWithoutShadows) {
    term::MemoryTerminal terminal(term::ScreenSize{40, 12}, term::ColorMode::Monochrome);
    TApplication app(terminal);
    EXPECT_EQ(TProgram::AppPalette, apMonochrome);
    EXPECT_EQ(TView::ShadowSize, TPoint(0, 0));
    TProgram::Desktop->Make<TWindow>(TRect(0, 0, 20, 8), "W", 1);
    app.PumpEvents();
    EXPECT_EQ(terminal.Screen().At(0, 1).attr, 0x0F);   // active frame: bright
    EXPECT_EQ(terminal.Screen().At(20, 2).attr, 0x70);  // desktop, no shadow beside the window
}

TEST_F(ProgramTest, OnePresentPerBatchOfEvents) {
    AddWindow(TRect(0, 0, 20, 8), "W", 1);
    Pump();
    const int before = terminal.PresentCount();
    for (int i = 0; i < 5; ++i) Message(app.get(), evCommand, cmZoom, nullptr);
    for (int i = 0; i < 10; ++i) Key(kbF2);
    Pump();
    EXPECT_EQ(terminal.PresentCount(), before + 1);
    // Nothing changed: no frame at all.
    Key(kbF2);
    Pump();
    EXPECT_EQ(terminal.PresentCount(), before + 1);
}

TEST_F(ProgramTest, ColoursMapThroughTheOwnerChain) {
    auto* w = AddWindow(TRect(0, 0, 20, 8), "W", 1);
    auto* s = w->Make<TScroller>(TRect(1, 1, 19, 7), nullptr, nullptr);
    EXPECT_EQ(s->GetColor(0x0201), 0x711E);  // yellow on blue, selected blue on grey
    w->Palette = wpCyanWindow;
    EXPECT_EQ(s->MapColor(1), 0x3E);
    w->Palette = wpGrayWindow;
    EXPECT_EQ(s->MapColor(1), 0x70);
    EXPECT_EQ(s->MapColor(3), kErrorAttr);  // beyond the scroller's palette
    EXPECT_EQ(s->MapColor(0), kErrorAttr);
    // A view without a palette passes indexes to its owner unchanged.
    auto* plain = w->Make<TView>(TRect(1, 1, 2, 2));
    EXPECT_EQ(plain->MapColor(6), 0x70);
    EXPECT_EQ(Desktop()->Background->MapColor(1), 0x71);
    EXPECT_EQ(StandardAppPalette(apColor).Size(), 127);
    EXPECT_EQ(StandardAppPalette(apMonochrome)[1], 0x70);
}

TEST_F(ProgramTest, TerminalResizeKeepsEveryViewInsideTheScreen) {
    auto* w = AddWindow(TRect(10, 2, 38, 10), "W", 1);
    auto* fixed = Desktop()->Make<TWindow>(TRect(20, 3, 40, 9), "Fixed", wnNoNumber);
    fixed->GrowMode = 0;
    Pump();
    terminal.Resize(term::ScreenSize{30, 9});
    Pump();
    EXPECT_EQ(app->GetBounds(), TRect(0, 0, 30, 9));
    EXPECT_EQ(Desktop()->GetBounds(), TRect(0, 1, 30, 8));
    for (TView* p = Desktop()->First(); p; p = p->Next) {
        TRect r = p->GetBounds();
        EXPECT_GE(r.a.x, 0);
        EXPECT_GE(r.a.y, 0);
        EXPECT_LE(r.b.x, 30);
        EXPECT_LE(r.b.y, 7);
    }
    EXPECT_EQ(terminal.Screen().Width(), 30);
    EXPECT_EQ(terminal.RowText(8), std::string(30, ' '));
    // Growing back keeps the windows inside too, and the relative window grows with it.
    terminal.Resize(term::ScreenSize{40, 12});
    Pump();
    EXPECT_LE(w->GetBounds().b.x, 40);
    EXPECT_GT(w->Size.x, 16);
}

// Resizes work from where a view was last placed: a window the user moves after a resize grows
// back from its new place, one left alone returns to its old one.
TEST_F(ProgramTest, ResizesWorkFromTheLastPlacement) {
    auto* moved = AddWindow(TRect(11, 3, 37, 10), "M", 1);
    auto* still = AddWindow(TRect(1, 1, 21, 8), "S", 2);
    auto* fixed = Desktop()->Make<TWindow>(TRect(5, 2, 35, 9), "F", wnNoNumber);
    fixed->GrowMode = 0;
    const TRect stillAt = still->GetBounds();
    const TRect fixedAt = fixed->GetBounds();
    terminal.Resize(term::ScreenSize{17, 5});  // smaller than the windows' minimum size
    Pump();
    EXPECT_EQ(fixed->GetBounds(), TRect(0, 0, 17, 3));
    terminal.Resize(term::ScreenSize{21, 7});
    Pump();
    moved->MoveTo(2, 1);
    const TRect movedAt = moved->GetBounds();
    terminal.Resize(term::ScreenSize{40, 12});
    Pump();
    EXPECT_EQ(still->GetBounds(), stillAt);
    EXPECT_EQ(fixed->GetBounds(), fixedAt);
    // Relative to its new place: column 2 of 21 becomes column 3.8 of 40, rounded to 4.
    ASSERT_EQ(movedAt.a.x, 2);
    EXPECT_EQ(moved->GetBounds().a.x, 4);
}

TEST_F(ProgramTest, ScreenModeChoosesRowsAndShadow) {
    term::MemoryTerminal tall(term::ScreenSize{80, 50});
    app.reset();
    app = std::make_unique<TApplication>(tall);
    EXPECT_TRUE(TProgram::HiResScreen);
    EXPECT_EQ(app->Size, TPoint(80, 50));
    EXPECT_EQ(TView::ShadowSize, TPoint(1, 1));
    app->SetScreenMode(TProgram::ScreenMode & ~smFont8x8);
    EXPECT_EQ(app->Size, TPoint(80, 25));
    EXPECT_EQ(TProgram::Desktop->Size, TPoint(80, 23));
    EXPECT_EQ(TView::ShadowSize, TPoint(2, 1));
    app->SetScreenMode(TProgram::ScreenMode | smFont8x8);
    EXPECT_EQ(app->Size, TPoint(80, 50));
    app.reset();
}

TEST_F(ProgramTest, TwentyFiveRowsOrFewerHaveOnlyTheTwentyFiveLineMode) {
    struct Case {
        int rows;
        bool hiRes;
        int shadowWidth;
    };
    for (Case c : {Case{25, false, 2}, Case{12, false, 2}, Case{26, true, 1}, Case{50, true, 1}}) {
        term::MemoryTerminal sized(term::ScreenSize{80, c.rows});
        app.reset();
        app = std::make_unique<TApplication>(sized);
        EXPECT_EQ(TProgram::HiResScreen, c.hiRes) << c.rows;
        EXPECT_EQ((TProgram::ScreenMode & smFont8x8) != 0, c.hiRes) << c.rows;
        EXPECT_EQ(TView::ShadowSize, TPoint(c.shadowWidth, 1)) << c.rows;
        EXPECT_EQ(app->Size, TPoint(80, c.rows));
        app.reset();
    }
}

TEST_F(ProgramTest, ResizesAcrossTwentyFiveRowsChangeTheMode) {
    term::MemoryTerminal tall(term::ScreenSize{80, 40});
    app.reset();
    app = std::make_unique<TApplication>(tall);
    struct Step {
        int rows;
        uint16_t modeBefore;  // smFont8x8 or 0, chosen before the resize
        int appRows;
        int shadowWidth;
    };
    const Step steps[] = {
        {30, smFont8x8, 30, 1},  // still tall: the full height
        {30, 0, 25, 2},          // the user's 25 lines stay on a tall terminal
        {24, smFont8x8, 24, 2},  // shrunk to 25 rows or fewer: only the 25-line mode
        {43, 0, 43, 1},          // grown past 25 rows: the full height, as a start would choose
    };
    for (const Step& s : steps) {
        app->SetScreenMode(
            static_cast<uint16_t>((TProgram::ScreenMode & ~smFont8x8) | s.modeBefore));
        tall.Resize(term::ScreenSize{80, s.rows});
        app->PumpEvents();
        EXPECT_EQ(app->Size.y, s.appRows) << s.rows;
        EXPECT_EQ(TView::ShadowSize.x, s.shadowWidth) << s.rows;
        EXPECT_EQ(TProgram::HiResScreen, s.rows > 25) << s.rows;
    }
    app.reset();
}

TEST_F(ProgramTest, TheSystemClipboardGoesOutWithTheNextFrameUnlessTurnedOff) {
    const char* savedTerm = std::getenv("TERM");
    const std::string termValue = savedTerm ? savedTerm : "";
    struct Case {
        const char* osc52;  // KDXEDIT_OSC52, nullptr: unset
        const char* term;
        bool sent;
    };
    const Case cases[] = {
        {nullptr, "xterm-256color", true},
        {"1", "tmux-256color", true},
        {"0", "xterm-256color", false},
        {nullptr, "linux", false},
    };
    for (const Case& c : cases) {
        if (c.osc52) {
            setenv("KDXEDIT_OSC52", c.osc52, 1);
        } else {
            unsetenv("KDXEDIT_OSC52");
        }
        setenv("TERM", c.term, 1);
        const size_t before = terminal.ClipboardSent().size();
        Pump();  // nothing waits: the screen is shown
        const int presents = terminal.PresentCount();
        app->CopyToSystemClipboard("one\r\ntwo");
        Pump();  // nothing else changed, yet a frame carries the clipboard
        if (c.sent) {
            ASSERT_EQ(terminal.ClipboardSent().size(), before + 1) << c.term;
            EXPECT_EQ(terminal.ClipboardSent().back(), "\x1b]52;c;b25lCnR3bw==\x07");
            EXPECT_EQ(terminal.PresentCount(), presents + 1);
        } else {
            EXPECT_EQ(terminal.ClipboardSent().size(), before) << c.term;
            EXPECT_EQ(terminal.PresentCount(), presents);
        }
    }
    unsetenv("KDXEDIT_OSC52");
    if (savedTerm) {
        setenv("TERM", termValue.c_str(), 1);
    } else {
        unsetenv("TERM");
    }
}

TEST_F(ProgramTest, ExecuteDialogFillsAndReadsTheDataRecord) {
    struct Editor : TWindow {
        Editor() : TWindow(TRect(0, 0, 20, 6), "D", wnNoNumber) {}
        int value = 0;
        uint16_t DataSize() override { return sizeof(int); }
        void SetData(std::span<const std::byte> rec) override {
            std::memcpy(&value, rec.data(), sizeof value);
        }
        void GetData(std::span<std::byte> rec) override {
            const int twice = value * 2;
            std::memcpy(rec.data(), &twice, sizeof twice);
        }
        void HandleEvent(TEvent& event) override {
            TWindow::HandleEvent(event);
            if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter) EndModal(cmOK);
            if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) EndModal(cmCancel);
        }
    };
    int data = 21;
    Key(kbEnter);
    EXPECT_EQ(app->ExecuteDialog(std::make_unique<Editor>(), data), cmOK);
    EXPECT_EQ(data, 42);
    Key(kbEsc);
    EXPECT_EQ(app->ExecuteDialog(std::make_unique<Editor>(), data), cmCancel);
    EXPECT_EQ(data, 42);
    EXPECT_EQ(Desktop()->Count(), 1);

    // A record of another size than the dialog's data is refused before the dialog runs.
    int64_t wrongSize = 5;
    Key(kbEnter);
    EXPECT_EQ(app->ExecuteDialog(std::make_unique<Editor>(), wrongSize), cmCancel);
    EXPECT_EQ(wrongSize, 5);
    EXPECT_TRUE(terminal.HasInput());  // it never ran: the Enter is still waiting
    Pump();

    // Low memory: the dialog is dropped before it runs.
    TProgram::SimulateLowMemory = true;
    EXPECT_EQ(app->ExecuteDialog(std::make_unique<Editor>(), data), cmCancel);
    TProgram::SimulateLowMemory = false;
}

}  // namespace

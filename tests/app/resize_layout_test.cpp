// Terminal resizes with a dialog up, down to 1 x 1 and back: at every size each editor window's
// frame, scroll bars and indicator sit on its edges and the windows and the dialog fit the
// desktop; back at the first size the screen is what it was.
#include <string>
#include <vector>

#include "app/editor_windows.h"
#include "editor/file_editor_view.h"
#include "editor/position_indicator.h"
#include "framework/views/desktop.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "tests/app/app_test_support.h"

namespace {

std::string Describe(const TRect& r) {
    return "(" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" +
           std::to_string(r.b.x) + "," + std::to_string(r.b.y) + ")";
}

// Every view's bounds, depth first, one line each.
std::string Layout(TGroup& group, const std::string& indent = "") {
    std::string text;
    for (TView* view : group.SubViews()) {
        text += indent + Describe(view->GetBounds()) + "\n";
        if (auto* inner = dynamic_cast<TGroup*>(view)) text += Layout(*inner, indent + "  ");
    }
    return text;
}

bool Inside(const TRect& r, const TPoint& size) {
    return r.a.x >= 0 && r.a.y >= 0 && r.b.x <= size.x && r.b.y <= size.y;
}

// What is wrong with the desktop's layout, one line per fault.
std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    TDesktop& desktop = *TProgram::Desktop;
    for (TView* view : desktop.SubViews()) {
        const TRect bounds = view->GetBounds();
        if (!Inside(bounds, desktop.Size)) faults.push_back("outside: " + Describe(bounds));
        auto* window = dynamic_cast<AppEditWindow*>(view);
        if (window == nullptr) continue;
        const TPoint s = window->Size;
        const std::string name = window->GetTitle(0) + " ";
        if (!(window->Frame->GetBounds() == window->GetExtent())) {
            faults.push_back(name + "frame " + Describe(window->Frame->GetBounds()));
        }
        if (s.x < 3 || s.y < 3) continue;  // no inside: nothing to place on the edges
        for (TView* part : window->SubViews()) {
            const TRect r = part->GetBounds();
            bool onEdge = true;
            if (auto* bar = dynamic_cast<TScrollBar*>(part)) {
                onEdge = bar->Size.x == 1 ? r.b.x == s.x && r.a.y == 1
                                          : r.b.y == s.y && r.b.x == std::max(18, s.x - 2);
            } else if (dynamic_cast<PositionIndicator*>(part)) {
                onEdge = r.b.y == s.y && r.a.x == 2;
            } else if (part == window->EditorPane) {
                onEdge = r.a == TPoint(1, 1) && r.b.x == std::max(1, s.x - 1) &&
                         r.b.y == std::max(1, s.y - 1);
            }
            if (!onEdge) faults.push_back(name + "off the edge: " + Describe(r));
        }
    }
    return faults;
}

class ResizeLayout : public TempDirAppTest {};

TEST_F(ResizeLayout, ThroughOneByOneAndBackWithADialogUp) {
    StartInDir();
    OpenEditor(dir_ + "/notes.txt", false);  // a second window, smaller, in front
    TRect smaller(5, 3, 45, 15);
    TProgram::Desktop->Current->Locate(smaller);
    OpenEditor(dir_ + "/zoomed.txt", false);  // a third one, zoomed
    TEvent zoom;
    zoom.What = evCommand;
    zoom.Message.Command = cmZoom;
    app->PutEvent(zoom);
    app->PumpEvents();
    const term::ScreenSize sizes[] = {{60, 20}, {30, 8},  {1, 1},    {2, 3},
                                      {15, 4},  {1, 25}, {120, 40}, {80, 25}};
    std::vector<std::string> first, last;
    std::string firstLayout, lastLayout;
    size_t step = 0;
    TView* zoomed = TProgram::Desktop->Current;
    Keys({kbF3}, [&] {
        if (step == 0) {
            first = Screen();
            firstLayout = Layout(*app);
            EXPECT_TRUE(LayoutFaults().empty());
        } else {
            const term::ScreenSize size = sizes[step - 1];
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            EXPECT_EQ(app->Size, TPoint(size.width, size.height));
            EXPECT_THAT(LayoutFaults(), ::testing::IsEmpty());
            EXPECT_LE(zoomed->Size.y, TProgram::Desktop->Size.y);
            EXPECT_NE(TView::TheTopView, nullptr) << "the dialog is still up";
        }
        if (step == std::size(sizes)) {
            last = Screen();
            lastLayout = Layout(*app);
            return false;
        }
        terminal->Resize(sizes[step++]);
        return true;
    });
    ASSERT_EQ(step, std::size(sizes));
    // Back at the first size, the dialog still up: the same layout, the same screen.
    EXPECT_EQ(lastLayout, firstLayout);
    EXPECT_EQ(last, first);
}

}  // namespace

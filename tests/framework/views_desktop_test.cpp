/*
 * Tests the desktop's Tile and Cascade on a screen of 80 by 50 cells. OpenTileable opens n
 * windows, each one cell further down and right than the one before, numbered from 1 and marked
 * tileable; views without that option must keep their bounds. Tile must cover its area exactly,
 * without overlap, in a grid whose column count depends on n. Cascade must stack the visible
 * windows from the back. Both must leave the windows alone when the area is too small, and the
 * cmTile and cmCascade commands apply them to the whole desktop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/framework/views_test_support.h"

namespace {

class DesktopArrange : public ViewsTest {
  protected:
    DesktopArrange() : ViewsTest(term::ScreenSize{80, 50}) {}

    std::vector<TWindow*> OpenTileable(int n) {
        std::vector<TWindow*> windows;
        for (int i = 0; i < n; ++i) {
            // Window i starts at (i, i) with size 20 by 8, so later checks can tell that a window
            // was left alone by its original place.
            auto* w = AddWindow(TRect(i, i, i + 20, i + 8), "T", static_cast<int16_t>(i + 1));
            w->Options |= ofTileable;
            windows.push_back(w);
        }
        return windows;
    }
};

TEST_F(DesktopArrange, TileCoversTheAreaWithoutOverlapForOneToTenWindows) {
    // Tall enough that no tile falls below a window's minimum size.
    const TRect area(0, 0, 80, 48);
    // Expected columns for n windows (rows first): the grid is as square as n's divisors allow.
    const int expectedColumns[] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Deletes every view in front of the background, reading Next before Delete so the walk
        // never touches a removed view.
        for (TView* p = Desktop()->First(); p && p != Desktop()->Background;) {
            TView* next = p->Next;
            Desktop()->Delete(p);
            p = next;
        }
        std::vector<TWindow*> windows = OpenTileable(n);
        // A view that is not tileable stays where it is.
        auto* fixed = AddWindow(TRect(3, 3, 30, 10), "F", wnNoNumber);
        Desktop()->Tile(area);
        EXPECT_EQ(fixed->GetBounds(), TRect(3, 3, 30, 10));
        int cells = 0;
        std::vector<int> lefts;
        for (size_t i = 0; i < windows.size(); ++i) {
            TRect r = windows[i]->GetBounds();
            cells += (r.b.x - r.a.x) * (r.b.y - r.a.y);
            if (std::find(lefts.begin(), lefts.end(), r.a.x) == lefts.end()) lefts.push_back(r.a.x);
            for (size_t j = i + 1; j < windows.size(); ++j) {
                TRect overlap = r;
                overlap.Intersect(windows[j]->GetBounds());
                EXPECT_TRUE(overlap.Empty()) << i << " and " << j;
            }
        }
        // The tiles' areas add up to the whole area only if they cover it without gaps; together
        // with the overlap check this makes an exact cover.
        EXPECT_EQ(cells, 80 * 48);
        // Counting distinct left edges gives the number of columns.
        EXPECT_EQ(static_cast<int>(lefts.size()), expectedColumns[n]);
        // The back-most window takes the top-left cell.
        EXPECT_EQ(windows.front()->Origin, TPoint(0, 0));
        Desktop()->Delete(fixed);
    }
}

TEST_F(DesktopArrange, TileTableForFiveWindows) {
    std::vector<TWindow*> w = OpenTileable(5);
    // 23 rows split in two for the left column give 11 and 12, and split in three for the right
    // they give 7, 8 and 8; the extra rows go to the lower tiles.
    Desktop()->Tile(TRect(0, 0, 80, 23));
    // Two columns; the right one takes the odd window and has three rows.
    EXPECT_EQ(w[0]->GetBounds(), TRect(0, 0, 40, 11));
    EXPECT_EQ(w[1]->GetBounds(), TRect(0, 11, 40, 23));
    EXPECT_EQ(w[2]->GetBounds(), TRect(40, 0, 80, 7));
    EXPECT_EQ(w[3]->GetBounds(), TRect(40, 7, 80, 15));
    EXPECT_EQ(w[4]->GetBounds(), TRect(40, 15, 80, 23));
}

TEST_F(DesktopArrange, CascadeStepsOneCellFromTheBack) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        for (TView* p = Desktop()->First(); p && p != Desktop()->Background;) {
            TView* next = p->Next;
            Desktop()->Delete(p);
            p = next;
        }
        std::vector<TWindow*> windows = OpenTileable(n);
        // Hidden, the back-most window keeps (0, 0, 20, 8), and the cascade starts with the next
        // window.
        windows.front()->Hide();  // hidden windows are left alone
        Desktop()->Cascade(TRect(0, 0, 80, 23));
        EXPECT_EQ(windows.front()->GetBounds(), TRect(0, 0, 20, 8));
        for (int i = 1; i < n; ++i) {
            // Window i is the (i - 1)th visible window, so it starts i - 1 cells in and stretches
            // to the area's bottom-right corner.
            EXPECT_EQ(windows[static_cast<size_t>(i)]->GetBounds(), TRect(i - 1, i - 1, 80, 23));
        }
    }
}

TEST_F(DesktopArrange, TooSmallAnAreaLeavesTheWindowsAlone) {
    std::vector<TWindow*> w = OpenTileable(3);
    Desktop()->Cascade(TRect(0, 0, 17, 23));  // the minimum width 16 plus 3 steps does not fit
    EXPECT_EQ(w[0]->GetBounds(), TRect(0, 0, 20, 8));
    Desktop()->Tile(TRect(0, 0, 80, 2));  // three rows of height 0
    // w[2] keeps the place OpenTileable gave it: (2, 2) with size 20 by 8.
    EXPECT_EQ(w[2]->GetBounds(), TRect(2, 2, 22, 10));
}

TEST_F(DesktopArrange, TileAndCascadeCommandsUseTheWholeDesktop) {
    std::vector<TWindow*> w = OpenTileable(2);
    Message(app.get(), evCommand, cmTile, nullptr);
    // The desktop here is 80 by 48, split into two rows of 24.
    EXPECT_EQ(w[0]->GetBounds(), TRect(0, 0, 80, 24));
    EXPECT_EQ(w[1]->GetBounds(), TRect(0, 24, 80, 48));
    Message(app.get(), evCommand, cmCascade, nullptr);
    EXPECT_EQ(w[0]->GetBounds(), TRect(0, 0, 80, 48));
    EXPECT_EQ(w[1]->GetBounds(), TRect(1, 1, 80, 48));
}

}  // namespace

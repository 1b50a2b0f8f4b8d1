/*
 * Arranges and cycles the windows held by the desktop group. Tile and Cascade both take the list
 * from TileableWindows and stop through TileError when the area is too small. Otherwise they move
 * each window with Locate between Lock and Unlock, so the group repaints once at the end. Tile
 * sizes a grid with GridFor and places each window in a cell whose edges come from DividerLoc, so
 * neighbouring cells share their edges exactly. Cascade shifts the top-left corner of r by one
 * cell per window. HandleEvent acts on cmNext and cmPrev only after the group has offered them to
 * its subviews.
 */
#include "framework/views/desktop.h"

#include <algorithm>
#include <vector>

#include "framework/views/background.h"

bool TDesktop::TileColumnsFirst = false;

namespace {

// The largest i with i * i <= n.
int IntSqrt(int n) {
    int i = 0;
    while ((i + 1) * (i + 1) <= n) ++i;
    return i;
}

// Splits n windows into columns and rows as equal as the divisors of n allow; the columns at
// the right take one row more for what does not divide evenly.
void GridFor(int n, int& cols, int& rows) {
    int i = IntSqrt(n);
    if (n % i != 0 && n % (i + 1) == 0) ++i;
    // Makes i the larger of the two factors: n = 6 gives i = 2, n / i = 3, so i becomes 3.
    if (i < n / i) i = n / i;
    // With n = 7, i is 3, so rows first gives 2 columns of 3 rows, and the left-over window goes
    // to the right column, which gets 4 rows.
    if (TDesktop::TileColumnsFirst) {
        cols = i;
        rows = n / i;
    } else {
        cols = n / i;
        rows = i;
    }
}

int DividerLoc(int lo, int hi, int parts, int pos) {
    // Edge number pos of parts equal slices of [lo, hi], rounded down; the product is taken in
    // long before the division. For lo = 0, hi = 80 and parts = 3 the edges are 0, 26, 53 and 80,
    // and each cell ends where the next one starts.
    return static_cast<int>(static_cast<long>(hi - lo) * pos / parts + lo);
}

}  // namespace

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
    // Grows with the right and bottom edges of its owner.
    GrowMode = gfGrowHiX | gfGrowHiY;
    // The background fills the whole desktop.
    Background = Make<TBackground>(GetExtent(), kDefaultBackgroundPattern);
}

void TDesktop::HandleEvent(TEvent& event) {
    // The subviews see the command first; the desktop acts on it only if it still arrives here as
    // a command.
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmNext:
            // Valid(cmReleasedFocus) asks the current view whether it can give up the focus before
            // another view is selected.
            if (Valid(cmReleasedFocus)) SelectNext(false);
            ClearEvent(event);
            break;
        case cmPrev:
            // Needs both a current view and a background; the current view is put directly in
            // front of Background.
            if (Valid(cmReleasedFocus) && Current && Background) Current->PutInFrontOf(Background);
            ClearEvent(event);
            break;
        default:
            break;
    }
}

void TDesktop::FitSubView(TRect& bounds) const {
    // Example: a desktop of 80x23 and bounds (70,5)-(100,10) give w = 30 and x = clamp(70, 0, 50)
    // = 50, so the result is (50,5)-(80,10). A view wider than the desktop gets w = Size.x and x =
    // 0.
    const int w = std::min<int>(bounds.b.x - bounds.a.x, Size.x);
    const int h = std::min<int>(bounds.b.y - bounds.a.y, Size.y);
    const int x = std::clamp<int>(bounds.a.x, 0, Size.x - w);
    const int y = std::clamp<int>(bounds.a.y, 0, Size.y - h);
    bounds = TRect(x, y, x + w, y + h);
}

bool TDesktop::IsTileable(const TView* p) {
    return (p->Options & ofTileable) && (p->State & sfVisible);
}

std::vector<TView*> TDesktop::TileableWindows() const {
    std::vector<TView*> windows = SubViews();
    // Keeps the order of SubViews.
    std::erase_if(windows, [](TView* p) { return !IsTileable(p); });
    return windows;
}

void TDesktop::Tile(const TRect& r) {
    const std::vector<TView*> windows = TileableWindows();
    const int n = static_cast<int>(windows.size());
    if (n == 0) return;
    int cols, rows;
    GridFor(n, cols, rows);
    // Every cell must be at least one column wide and one row high; otherwise TileError is called
    // and nothing moves.
    if ((r.b.x - r.a.x) / cols == 0 || (r.b.y - r.a.y) / rows == 0) {
        TileError();
        return;
    }
    const int leftOver = n % cols;
    // Cells are numbered down each column, left to right; the back-most window takes cell 0.
    const int evenCells = (cols - leftOver) * rows;
    // For n = 5 (2 columns of 2 rows) and r = (0,0)-(80,24): evenCells = 2, so pos 4 lands in
    // column (4 - 2) / 3 + 1 = 1, row 2 of 3, which is the cell (40,16)-(80,24).
    auto cellRect = [&](int pos) {
        int col, row, rowsHere;
        if (pos < evenCells) {
            col = pos / rows;
            row = pos % rows;
            rowsHere = rows;
        } else {
            col = (pos - evenCells) / (rows + 1) + (cols - leftOver);
            row = (pos - evenCells) % (rows + 1);
            rowsHere = rows + 1;
        }
        return TRect(DividerLoc(r.a.x, r.b.x, cols, col), DividerLoc(r.a.y, r.b.y, rowsHere, row),
                     DividerLoc(r.a.x, r.b.x, cols, col + 1),
                     DividerLoc(r.a.y, r.b.y, rowsHere, row + 1));
    };
    Lock();
    // The first window in the list takes the last cell, and the last window takes cell 0.
    int pos = n - 1;
    for (TView* p : windows) {
        TRect cell = cellRect(pos--);
        p->Locate(cell);
    }
    Unlock();
}

void TDesktop::Cascade(const TRect& r) {
    const std::vector<TView*> windows = TileableWindows();
    const int n = static_cast<int>(windows.size());
    if (n == 0) return;
    TPoint min, max;
    // The limits come from the last window in the list, which keeps offset 0 and gets all of r.
    windows.back()->SizeLimits(min, max);
    // Each window moves one more cell inward, so the minimum size must fit within r shrunk by n:
    // with r 80 wide and n = 5, min.x may be at most 75.
    if (min.x > r.b.x - r.a.x - n || min.y > r.b.y - r.a.y - n) {
        TileError();
        return;
    }
    Lock();
    // Only the top-left corner moves, so the first window, at offset n - 1, is the smallest, and
    // every window keeps its right and bottom edges at r.b.
    int offset = n - 1;
    for (TView* p : windows) {
        TRect nr = r;
        nr.a.x = static_cast<int16_t>(nr.a.x + offset);
        nr.a.y = static_cast<int16_t>(nr.a.y + offset);
        p->Locate(nr);
        --offset;
    }
    Unlock();
}

// Does nothing here; it is virtual so that a derived desktop can act on the failure.
void TDesktop::TileError() {}

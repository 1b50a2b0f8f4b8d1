// How a view's cells reach the screen: each row segment is clipped by the owner's clip
// rectangle, cut around the visible siblings in front of the view, darkened where a sibling's
// shadow falls, stored in the owner's cache buffer if it has one, and passed on to the owner's
// owner until it reaches the application, whose buffer is the screen.
#include <algorithm>

#include "framework/views/group.h"
#include "framework/views/view.h"

namespace {

void CoverRow(TGroup* g, TView* s, TView* target, int y, int x0, int x1, const TScreenCell* cells);

void ExposeRow(TView* v, int y, int x0, int x1, const TScreenCell* cells) {
    TGroup* g = v->Owner;
    if (g == nullptr) return;
    y += v->Origin.y;
    x0 += v->Origin.x;
    x1 += v->Origin.x;
    const TRect& clip = g->Clip;
    if (y < clip.a.y || y >= clip.b.y) return;
    if (x0 < clip.a.x) {
        cells += clip.a.x - x0;
        x0 = clip.a.x;
    }
    x1 = std::min<int>(x1, clip.b.x);
    if (x0 >= x1) return;
    CoverRow(g, g->First(), v, y, x0, x1, cells);
}

void Deliver(TGroup* g, int y, int x0, int x1, const TScreenCell* cells) {
    if (term::ScreenBuffer* buffer = g->Buffer) {
        if (y >= 0 && y < buffer->Height()) {
            int from = std::max(x0, 0);
            int to = std::min(x1, buffer->Width());
            if (from < to) std::copy(cells + (from - x0), cells + (to - x0), buffer->Row(y) + from);
        }
    }
    if (g->LockFlag > 0 || g->Owner == nullptr) return;
    ExposeRow(g, y, x0, x1, cells);
}

void CoverRow(TGroup* g, TView* s, TView* target, int y, int x0, int x1, const TScreenCell* cells) {
    for (; s != nullptr && s != target; s = s->Next) {
        if (!(s->State & sfVisible)) continue;
        const int ax = s->Origin.x, ay = s->Origin.y;
        const int bx = ax + s->Size.x, by = ay + s->Size.y;
        if (y >= ay && y < by && ax < x1 && bx > x0) {
            if (x0 < ax) CoverRow(g, s->Next, target, y, x0, ax, cells);
            if (x1 <= bx) return;
            cells += bx - x0;
            x0 = bx;
        }
        if (!(s->State & sfShadow)) continue;
        const TPoint ss = TView::ShadowSize;
        int sx0 = 0, sx1 = 0;
        if (y >= by && y < by + ss.y) {
            sx0 = ax + ss.x;
            sx1 = bx + ss.x;
        } else if (y >= ay + ss.y && y < by) {
            sx0 = bx;
            sx1 = bx + ss.x;
        }
        if (sx0 >= sx1 || sx0 >= x1 || sx1 <= x0) continue;
        if (x0 < sx0) CoverRow(g, s->Next, target, y, x0, sx0, cells);
        const int m0 = std::max(x0, sx0), m1 = std::min(x1, sx1);
        TScreenCell dark[kMaxViewWidth];
        for (int x = m0; x < m1; ++x) {
            dark[x - m0] = cells[x - x0];
            dark[x - m0].attr = TView::ShadowAttr;
        }
        CoverRow(g, s->Next, target, y, m0, m1, dark);
        if (x1 <= sx1) return;
        cells += sx1 - x0;
        x0 = sx1;
    }
    Deliver(g, y, x0, x1, cells);
}

}  // namespace

void TView::WriteRowClipped(int y, int x0, int x1, const TScreenCell* cells) {
    if (y < 0 || y >= Size.y) return;
    if (x0 < 0) {
        cells -= x0;
        x0 = 0;
    }
    x1 = std::min<int>(x1, Size.x);
    // A row is at most one draw buffer wide, whatever the view's size.
    x1 = std::min(x1, x0 + kMaxViewWidth);
    if (x0 >= x1) return;
    if (Owner == nullptr) {
        // The application writes into its own buffer, the screen.
        if (auto* self = dynamic_cast<TGroup*>(this); self && self->Buffer) {
            Deliver(self, y, x0, x1, cells);
        }
        return;
    }
    ExposeRow(this, y, x0, x1, cells);
}

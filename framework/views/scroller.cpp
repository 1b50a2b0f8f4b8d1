/*
 * The scroller keeps its offset in its scroll bars. ScrollTo and SetLimit set the bars; each bar
 * broadcasts cmScrollBarChanged, and HandleEvent answers through ScrollDraw, which copies the
 * bars' values into Delta and redraws. DrawLock holds back that redraw while both bars change:
 * DrawFlag records that one is owed, and CheckDraw performs it once the lock is released.
 */
#include "framework/views/scroller.h"

#include "framework/views/scroll_bar.h"

namespace {

// Scroller palette: normal text, selected text.
const TPalette kScrollerPalette{6, 7};

}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    // The broadcasts are needed to hear cmScrollBarChanged from the bars.
    EventMask |= evBroadcast | evMouseWheel;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // SetLimit runs under the lock so the bar changes draw nothing. The owed draw is then dropped,
    // because the view redraws anyway for its new size.
    ++DrawLock;
    SetLimit(Limit.x, Limit.y);
    --DrawLock;
    DrawFlag = false;
    DrawView();
}

void TScroller::CheckDraw() {
    if (DrawLock == 0 && DrawFlag) {
        DrawFlag = false;
        DrawView();
    }
}

const TPalette* TScroller::GetPalette() const {
    return &kScrollerPalette;
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseWheel) {
        // Through the bars, which keep the offset within the limit.
        const TPoint d = WheelDelta(event.Mouse);
        // The bars' SetValue clamps the offset. On an axis without a bar, the wheel does nothing,
        // since ScrollDraw reads 0 there.
        ScrollTo(Delta.x + d.x, Delta.y + d.y);
        ClearEvent(event);
        return;
    }
    if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
        event.Message.InfoPtr != nullptr &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        ScrollDraw();
    }
}

void TScroller::ScrollDraw() {
    TPoint d(HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : 0);
    if (d != Delta) {
        // The cursor moves against the scroll so that it stays on the same content cell. For
        // example, scrolling down 3 rows moves it up 3.
        SetCursor(Cursor.x + Delta.x - d.x, Cursor.y + Delta.y - d.y);
        Delta = d;
        if (DrawLock != 0) {
            DrawFlag = true;
        } else {
            DrawView();
        }
    }
}

void TScroller::ScrollTo(int x, int y) {
    ++DrawLock;
    if (HScrollBar) HScrollBar->SetValue(x);
    if (VScrollBar) VScrollBar->SetValue(y);
    --DrawLock;
    CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
    Limit = TPoint(x, y);
    ++DrawLock;
    if (HScrollBar) {
        // The range is 0 to Limit-Size, and the page step is one less than the view so that one
        // line stays in sight. For example, Limit.y 100 with Size.y 20 gives 0..80 with a page of
        // 19. A limit smaller than the view gives the range 0..0.
        HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.x, Size.x - 1, HScrollBar->ArStep);
    }
    if (VScrollBar) {
        VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.y, Size.y - 1, VScrollBar->ArStep);
    }
    --DrawLock;
    CheckDraw();
}

void TScroller::ShowSBar(TScrollBar* bar) {
    if (bar == nullptr) return;
    if (GetState(sfActive | sfSelected)) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void TScroller::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        ShowSBar(HScrollBar);
        ShowSBar(VScrollBar);
    }
}

/*
 * Implements a window as a selectable, shadowed group that owns a frame covering its whole area.
 * HandleEvent first lets TGroup::HandleEvent handle each event, then serves what that left:
 * resize, close and zoom commands, each allowed by Flags and addressed to this window or to no
 * view, Tab focus moves, the mouse wheel and the select-by-number broadcast. SetState ties
 * selection to the active state and to enabling the window commands.
 */
#include "framework/views/window.h"

#include <algorithm>

#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"

namespace {

// Window palettes: frame passive, frame active, frame icons, scroll bar page, scroll bar icons,
// normal text, selected text, reserved; mapped to the application's blue (8-15), cyan (16-23)
// and gray (24-31) window entries.
const TPalette kWindowPalettes[3] = {
    {8, 9, 10, 11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28, 29, 30, 31},
};

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), ZoomRect(GetBounds()), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = static_cast<TFrame*>(Make<TFrame>(GetExtent()));
}

void TWindow::Close() {
    if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int16_t) {
    return Title;
}

void TWindow::Zoom() {
    if (Owner == nullptr) return;
    TPoint min, max;
    SizeLimits(min, max);
    // Any size other than the maximum saves the bounds and fills (0,0) to max in the owner; at the
    // maximum it returns to ZoomRect, which is the construction bounds if it was never zoomed.
    if (Size != max) {
        ZoomRect = GetBounds();
        TRect r(0, 0, max.x, max.y);
        Locate(r);
    } else {
        TRect r = ZoomRect;
        Locate(r);
    }
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        // A command with no InfoPtr is taken by whichever window sees it; one with an InfoPtr only
        // by that window.
        const bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
        switch (event.Message.Command) {
            case cmResize:
                if ((Flags & (wfMove | wfGrow)) && Owner && forMe) {
                    TRect limits = static_cast<TView*>(Owner)->GetExtent();
                    TPoint min, max;
                    SizeLimits(min, max);
                    ClearEvent(event);
                    // Only the flags that are set join DragMode: with wfMove alone the window can
                    // be dragged but not resized, and both stay inside the owner's extent.
                    DragView(event, static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow))),
                             limits, min, max);
                }
                break;
            case cmClose:
                if ((Flags & wfClose) && forMe) {
                    ClearEvent(event);
                    // A modal window is not destroyed here; a cmCancel command is posted as a new
                    // event instead.
                    if (!(State & sfModal)) {
                        Close();
                    } else {
                        TEvent cancel;
                        cancel.What = evCommand;
                        cancel.Message.Command = cmCancel;
                        PutEvent(cancel);
                    }
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) && forMe) {
                    ClearEvent(event);
                    Zoom();
                }
                break;
            default:
                break;
        }
    } else if (event.What == evKeyDown) {
        if (event.KeyDown.KeyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.KeyDown.KeyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.What == evMouseWheel) {
        // The wheel over a part of the window that did not take it (the frame, a bar) scrolls
        // the window's bar of that direction.
        const TPoint d = WheelDelta(event.Mouse);
        // A diagonal wheel step counts as vertical and uses only d.y.
        const bool vertical = d.y != 0;
        TScrollBar* bar = nullptr;
        // Takes the first subview in ForEach order that is a scroll bar one column wide (vertical)
        // or one row high.
        ForEach([&](TView* p) {
            auto* b = dynamic_cast<TScrollBar*>(p);
            if (bar == nullptr && b && (vertical ? b->Size.x == 1 : b->Size.y == 1)) bar = b;
        });
        if (bar) {
            // With d.y = 2 and ArStep = 3 the value grows by 6; an ArStep of 0 still moves by 2.
            bar->SetValue(bar->Value + (vertical ? d.y : d.x) * std::max<int>(bar->ArStep, 1));
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
               event.Message.InfoInt == Number && Number != wnNoNumber &&
               (Options & ofSelectable) && (State & sfVisible)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    // cmNext and cmPrev follow selection for every window; the rest only when Flags allow them.
    if (aState & sfSelected) {
        SetState(sfActive, enable);
        TCommandSet windowCommands{cmNext, cmPrev};
        if (Flags & (wfGrow | wfMove)) windowCommands += cmResize;
        if (Flags & wfClose) windowCommands += cmClose;
        if (Flags & wfZoom) windowCommands += cmZoom;
        SetCmdState(windowCommands, enable);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    // Only the minimum is replaced; the maximum stays what TView gives.
    min = minWinSize;
}

const TPalette* TWindow::GetPalette() const {
    // A palette number outside 0 to 2, such as 5, falls back to the blue palette.
    int index = Palette >= 0 && Palette <= 2 ? Palette : 0;
    return &kWindowPalettes[index];
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
    TRect r = GetExtent();
    // For an extent (0,0)-(40,10) the vertical bar is (39,1)-(40,9) and the horizontal one
    // (2,9)-(38,10), keeping off the frame's corners.
    if (options & sbVertical) {
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    } else {
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    }
    auto* bar = Make<TScrollBar>(r);
    if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
    return bar;
}

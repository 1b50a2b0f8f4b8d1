// Stream records of the framework's views: load constructors and Store.
//
// view (also frame):  origin x, origin y, size x, size y, cursor x, cursor y (16 bits each),
//                     grow mode (8), drag mode (8), help context, state, options, event mask:
//                     22 bytes. The state is written without the active, selected, focused and
//                     exposed bits, which describe the view's place on the screen, not the view.
// scroll bar:         view, value, minimum, maximum, page step, arrow step, the 5 bar characters.
// scroller:           view, horizontal and vertical bar (peer references), delta x, y, limit x, y.
// background:         view, the pattern character (8).
// group:              view, number of subviews, each subview as an object (front-most first),
//                     the current subview (subview reference).
// desktop:            group, the background (subview reference).
// window (and dialog): group, flags (8), zoom rectangle (a.x, a.y, b.x, b.y), number, palette,
//                     the frame (subview reference), the title as a counted string.
// All numbers 16-bit little-endian unless marked.
//
// Damaged records are read within the stream's bytes: counts are checked against what remains,
// sizes are kept within the largest screen, and references outside the group resolve to none.
#include <algorithm>

#include "framework/platform/screen_buffer.h"
#include "framework/streams/streamable.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "framework/views/window.h"

namespace {

// State bits that belong to the view's current place on the screen; never stored or loaded.
constexpr uint16_t kPlaceStateBits = sfActive | sfSelected | sfFocused | sfExposed;

TPoint ReadPoint(TStream& s) {
    const int16_t x = s.ReadI16();
    const int16_t y = s.ReadI16();
    return TPoint(x, y);
}

void WritePoint(TStream& s, TPoint p) {
    s.WriteI16(p.x);
    s.WriteI16(p.y);
}

}  // namespace

// View

TView::TView(TStream& s) {
    Origin = ReadPoint(s);
    Size = ReadPoint(s);
    Size.x = int16_t(std::clamp<int>(Size.x, 0, term::kMaxScreenWidth));
    Size.y = int16_t(std::clamp<int>(Size.y, 0, term::kMaxScreenHeight));
    Cursor = ReadPoint(s);
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16() & ~kPlaceStateBits;
    Options = s.ReadU16();
    EventMask = s.ReadU16();
}

void TView::Store(TStream& s) const {
    WritePoint(s, Origin);
    WritePoint(s, Size);
    WritePoint(s, Cursor);
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(State & ~kPlaceStateBits);
    s.WriteU16(Options);
    s.WriteU16(EventMask);
}

void TView::PutPeerViewPtr(TStream& s, const TView* peer) const {
    const int index = Owner != nullptr && peer != nullptr ? Owner->IndexOf(peer) : 0;
    s.WriteU16(uint16_t(index));
}

// Frame

TFrame::TFrame(TStream& s) : TView(s) {}

// Scroll bar

// Views that take the wheel take it when loaded too, whatever event mask their record holds.
TScrollBar::TScrollBar(TStream& s) : TView(s) {
    EventMask |= evMouseWheel;
    Value = s.ReadI16();
    Min = s.ReadI16();
    Max = s.ReadI16();
    PgStep = s.ReadI16();
    ArStep = s.ReadI16();
    s.Read(Chars.data(), Chars.size());
    // Keep the invariant that SetParams keeps: Min <= Value <= Max.
    Max = std::max(Max, Min);
    Value = std::clamp(Value, Min, Max);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    s.WriteI16(Value);
    s.WriteI16(Min);
    s.WriteI16(Max);
    s.WriteI16(PgStep);
    s.WriteI16(ArStep);
    s.Write(Chars.data(), Chars.size());
}

// Scroller

TScroller::TScroller(TStream& s) : TView(s) {
    EventMask |= evMouseWheel;
    GetPeerViewPtr(s, HScrollBar);
    GetPeerViewPtr(s, VScrollBar);
    Delta = ReadPoint(s);
    Limit = ReadPoint(s);
}

void TScroller::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, HScrollBar);
    PutPeerViewPtr(s, VScrollBar);
    WritePoint(s, Delta);
    WritePoint(s, Limit);
}

// Background

TBackground::TBackground(TStream& s) : TView(s), Pattern(char(s.ReadU8())) {}

void TBackground::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU8(uint8_t(Pattern));
}

// Group

TGroup::TGroup(TStream& s) : TView(s) {
    Clip = GetExtent();
    const uint16_t count = s.ReadU16();
    // Every subview takes at least its 2-byte type id.
    if (count > s.Remaining() / 2) {
        s.Error(stReadError, 0);
        return;
    }
    s.BeginFixups();
    for (uint16_t i = 0; i < count && s.Ok(); ++i) {
        std::unique_ptr<TView> view = s.GetAs<TView>();
        if (!view) continue;
        view->Owner = this;
        subviews_.push_back(std::move(view));  // read front to back, so each goes behind
    }
    Relink();
    TView* current = nullptr;
    GetSubViewPtr(s, current);
    // The subviews' references to each other, now that all of them exist.
    for (TStream::Fixup& fixup : s.EndFixups()) fixup.Apply(At(fixup.Index));
    if (current != nullptr && s.Ok()) SetCurrent(current, normalSelect);
}

void TGroup::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(uint16_t(Count()));
    for (const auto& view : subviews_) s.Put(view.get());
    PutSubViewPtr(s, Current);
}

void TGroup::PutSubViewPtr(TStream& s, const TView* p) const {
    s.WriteU16(uint16_t(p != nullptr ? IndexOf(p) : 0));
}

// Desktop

TDesktop::TDesktop(TStream& s) : TGroup(s) {
    GetSubViewPtr(s, Background);
}

void TDesktop::Store(TStream& s) const {
    TGroup::Store(s);
    PutSubViewPtr(s, Background);
}

// Window

TWindow::TWindow(TStream& s) : TGroup(s) {
    Flags = s.ReadU8();
    ZoomRect.a = ReadPoint(s);
    ZoomRect.b = ReadPoint(s);
    Number = s.ReadI16();
    Palette = s.ReadI16();
    GetSubViewPtr(s, Frame);
    Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    s.WriteU8(Flags);
    WritePoint(s, ZoomRect.a);
    WritePoint(s, ZoomRect.b);
    s.WriteI16(Number);
    s.WriteI16(Palette);
    PutSubViewPtr(s, Frame);
    s.WriteStr(Title);
}

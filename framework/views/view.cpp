/*
 * The base view. It keeps bounds and grow-mode layout, maps colours through the palettes up the
 * owner chain, redraws on state and position changes, and moves focus and selection through its
 * owner. Events are fetched and put back through the owner chain up to the program. The command
 * set is global and shared by all views. Message and Destroy act on any view through its group.
 */
#include "framework/views/view.h"

#include <algorithm>
#include <limits>

#include "framework/views/group.h"
#include "framework/views/program.h"

namespace {

int Clamp(int value, int lo, int hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace

TCommandSet TView::InitialCommandSet() {
    TCommandSet s = TCommandSet::All();
    // All commands start enabled except these five.
    for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.Disable(c);
    return s;
}

TCommandSet TView::CurCommandSet = InitialCommandSet();
bool TView::CommandSetChanged = false;
TPoint TView::ShadowSize{2, 1};
uint8_t TView::ShadowAttr = 0x08;
TView* TView::TheTopView = nullptr;

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::~TView() {
    // Clearing TheTopView keeps TopView from answering a destroyed view.
    if (TheTopView == this) TheTopView = nullptr;
    // Destroyed while still in a group (deleted directly instead of through Destroy): the group
    // forgets it rather than keep a dangling subview.
    if (Owner) Owner->ForgetView(this);
}

void TView::Draw() {
    TDrawBuffer b;
    // Fills one row with palette colour 1 and repeats it on every row.
    b.MoveChar(0, ' ', GetColor(1) & 0xFF, Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        // A click on an unselected, enabled, selectable view focuses it. The click is eaten unless
        // the focus succeeded and the view has ofFirstClick, in which case the view also acts on
        // it.
        if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
            if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
        }
    }
}

const TPalette* TView::GetPalette() const {
    return nullptr;
}

void TView::SetState(uint16_t aState, bool enable) {
    if (enable) {
        State |= aState;
    } else {
        State &= static_cast<uint16_t>(~aState);
    }
    // A view without an owner only changes its bits: it has nothing to redraw into.
    if (Owner == nullptr) return;
    switch (aState) {
        case sfVisible:
            if (Owner->State & sfExposed) SetState(sfExposed, enable);
            if (enable) {
                DrawShow(nullptr);
            } else {
                DrawHide(nullptr);
            }
            // Showing or hiding a selectable view makes the owner choose its current view again.
            if (Options & ofSelectable) Owner->ResetCurrent();
            break;
        case sfShadow:
            DrawUnderView(true, nullptr);
            break;
        case sfFocused:
            Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default:
            break;
    }
}

bool TView::Valid(uint16_t) {
    return true;
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = TPoint(0, 0);
    if (Owner) {
        max = static_cast<const TView*>(Owner)->Size;
    } else {
        max = TPoint(std::numeric_limits<int16_t>::max(), std::numeric_limits<int16_t>::max());
    }
}

uint16_t TView::GetHelpCtx() {
    // While dragging, the view reports hcDragging instead of its own context.
    return (State & sfDragging) ? hcDragging : HelpCtx;
}

uint16_t TView::Execute() {
    return cmCancel;
}

void TView::GetEvent(TEvent& event) {
    if (Owner) {
        Owner->GetEvent(event);
    } else {
        event.What = evNothing;
    }
}

void TView::PutEvent(TEvent& event) {
    if (Owner) Owner->PutEvent(event);
}

// The request goes to the modal view. When this view is itself the top view, nothing happens here.
void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    if (top && top != this) top->EndModal(command);
}

void TView::EventError(TEvent& event) {
    if (Owner) Owner->EventError(event);
}

uint16_t TView::DataSize() {
    return 0;
}
void TView::GetData(std::span<std::byte>) {}
void TView::SetData(std::span<const std::byte>) {}
void TView::Awaken() {}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    // This needs an owner. The design bounds are remembered so that every resize works from the
    // same placement, and rounding does not build up over repeated resizes.
    const TPoint ownerSize = static_cast<const TView*>(Owner)->Size;
    // If the bounds differ from what NoteLaidOut recorded, something else moved the view. The
    // current bounds then become the design, measured against the owner's size before this change
    // (its size now minus delta).
    if (!hasLayout_ || !(GetBounds() == laidOut_)) {
        // Placed by something else since the last resize (or never resized): that placement,
        // for the owner's size before this change, is what resizes work from now.
        design_ = GetBounds();
        designOwnerSize_ = TPoint(ownerSize.x - delta.x, ownerSize.y - delta.y);
    }
    bounds = design_;
    auto grow = [&](int16_t& value, int now, int then) {
        if ((GrowMode & gfGrowRel) && then > 0) {
            // A relative edge is scaled with rounding: 40 with an owner going from 80 to 120 gives
            // (40*120+40)/80 = 60. Other edges keep their distance from the owner's far edge: 70
            // with an owner going from 80 to 100 gives 90.
            value = static_cast<int16_t>((value * now + (then >> 1)) / then);
        } else {
            value = static_cast<int16_t>(value + now - then);
        }
    };
    if (GrowMode & gfGrowLoX) grow(bounds.a.x, ownerSize.x, designOwnerSize_.x);
    if (GrowMode & gfGrowHiX) grow(bounds.b.x, ownerSize.x, designOwnerSize_.x);
    if (GrowMode & gfGrowLoY) grow(bounds.a.y, ownerSize.y, designOwnerSize_.y);
    if (GrowMode & gfGrowHiY) grow(bounds.b.y, ownerSize.y, designOwnerSize_.y);
    TPoint min, max;
    SizeLimits(min, max);
    // The size is clamped by SizeLimits, keeping the top-left corner.
    bounds.b.x = static_cast<int16_t>(bounds.a.x + Clamp(bounds.b.x - bounds.a.x, min.x, max.x));
    bounds.b.y = static_cast<int16_t>(bounds.a.y + Clamp(bounds.b.y - bounds.a.y, min.y, max.y));
}

void TView::NoteLaidOut() {
    // Recording the bounds lets the next CalcBounds tell that no one has moved the view since.
    laidOut_ = GetBounds();
    hasLayout_ = true;
}

TRect TView::GetBounds() const {
    return TRect(Origin.x, Origin.y, Origin.x + Size.x, Origin.y + Size.y);
}

TRect TView::GetClipRect() const {
    TRect clip = GetBounds();
    if (Owner) clip.Intersect(Owner->Clip);
    // The view's area, cut to the owner's clip, is returned in the view's own coordinates.
    clip.Move(-Origin.x, -Origin.y);
    return clip;
}

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.a;
    // A rectangle given inside out becomes a zero size, not a negative one.
    Size = TPoint(std::max(0, bounds.b.x - bounds.a.x), std::max(0, bounds.b.y - bounds.a.y));
}

TRect TView::ShadowedBounds() const {
    TRect r = GetBounds();
    if (State & sfShadow) {
        r.b += ShadowSize;
    }
    return r;
}

void TView::Locate(TRect& bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = static_cast<int16_t>(bounds.a.x + Clamp(bounds.b.x - bounds.a.x, min.x, max.x));
    bounds.b.y = static_cast<int16_t>(bounds.a.y + Clamp(bounds.b.y - bounds.a.y, min.y, max.y));
    // The old area, shadow included, is taken before the change, so the union redraws both what
    // was uncovered and the new place. Bounds that are unchanged after clamping do nothing.
    TRect r = ShadowedBounds();
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    if (Owner && (State & sfVisible)) {
        r.Union(ShadowedBounds());
        DrawUnderRect(r, nullptr);
    }
}

void TView::MoveTo(int x, int y) {
    TRect r(x, y, x + Size.x, y + Size.y);
    Locate(r);
}

void TView::GrowTo(int x, int y) {
    TRect r(Origin.x, Origin.y, Origin.x + x, Origin.y + y);
    Locate(r);
}

TPoint TView::MakeLocal(TPoint source) const {
    // Subtracts every origin up to the root, so a screen point becomes a point of this view.
    for (const TView* v = this; v; v = v->Owner) source -= v->Origin;
    return source;
}

TPoint TView::MakeGlobal(TPoint source) const {
    for (const TView* v = this; v; v = v->Owner) source += v->Origin;
    return source;
}

bool TView::MouseInView(TPoint mouse) const {
    return GetExtent().Contains(MakeLocal(mouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return (State & sfVisible) && MouseInView(event.Mouse.Where);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    const TEvent last = event;
    for (;;) {
        GetEvent(event);
        // The answer is true for an event in the mask, and false when the button is released.
        // Other mouse events and empty turns are skipped.
        if (event.What & (mask | evMouseUp)) return event.What != evMouseUp;
        if (event.What == evNothing || (event.What & evMouse)) continue;
        // A key or command is put back for the outer loop, and the event is returned as evNothing
        // carrying the last mouse data. This lets a key press end a tracking loop.
        PutEvent(event);
        event = last;
        event.What = evNothing;
        return false;
    }
}

void TView::KeyEvent(TEvent& event) {
    for (;;) {
        GetEvent(event);
        if (event.What == evKeyDown) return;
        // Mouse events other than a press are skipped. A press or any other event is put back, and
        // the answer is evNothing.
        if (event.What == evNothing || (event.What & (evMouse & ~evMouseDown))) continue;
        PutEvent(event);
        event.What = evNothing;
        return;
    }
}

void TView::ClearEvent(TEvent& event) const {
    event.What = evNothing;
    // Setting InfoPtr to this lets Message answer the view that handled the event.
    event.Message.InfoPtr = const_cast<TView*>(this);
}

bool TView::EventAvail() {
    const TView* root = this;
    while (root->Owner) root = root->Owner;
    // Only a chain that ends in a TProgram can say an event is waiting; any other chain answers
    // false.
    const auto* program = dynamic_cast<const TProgram*>(root);
    return program != nullptr && const_cast<TProgram*>(program)->EventWaiting();
}

uint16_t TView::GetColor(uint16_t color) {
    uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
    // The high byte, when there is one, is mapped on its own, so one call can give a pair of
    // attributes.
    if (color >> 8)
        result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
    return result;
}

uint8_t TView::MapColor(uint8_t index) {
    if (index == 0) return kErrorAttr;
    // Each palette up the chain turns the index into an index of the owner's palette, and the last
    // one gives the attribute. A view without a palette passes the index through. An index out of
    // range, or one that maps to 0, gives kErrorAttr. For example, the scroll bar's index 3
    // becomes 5 in its owner's palette.
    for (const TView* v = this; v; v = v->Owner) {
        const TPalette* palette = v->GetPalette();
        if (palette && palette->Size() > 0) {
            if (index > palette->Size()) return kErrorAttr;
            index = palette->At(index);
            if (index == 0) return kErrorAttr;
        }
    }
    return index;
}

void TView::DrawView() {
    if (Exposed()) Draw();
}

bool TView::Exposed() const {
    return (State & sfExposed) && (State & sfVisible) && Size.x > 0 && Size.y > 0;
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
    if (!Exposed() || w <= 0) return;
    // WriteBuf takes w cells for each row, while WriteLine repeats the same w cells on every row.
    for (int row = 0; row < h; ++row) WriteRowClipped(y + row, x, x + w, cells + row * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TScreenCell* cells) {
    if (!Exposed() || w <= 0) return;
    for (int row = 0; row < h; ++row) WriteRowClipped(y + row, x, x + w, cells);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b;
    // The count is capped at kMaxViewWidth, the length of the draw buffer.
    b.MoveChar(0, c, MapColor(color), std::min(count, kMaxViewWidth));
    WriteLine(x, y, std::min(count, kMaxViewWidth), 1, b);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
    if (str.empty()) return;
    TDrawBuffer b;
    int n = b.MoveStr(0, str, MapColor(color));
    WriteLine(x, y, n, 1, b);
}

void TView::SetCursor(int x, int y) {
    Cursor = TPoint(x, y);
}

void TView::Show() {
    // SetState is called only on a real change, so the redraw of a show or a hide happens once.
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect) {
        MakeFirst();
    } else if (Owner) {
        Owner->SetCurrent(this, TGroup::normalSelect);
    }
}

bool TView::Focus() {
    bool result = true;
    // A selected or modal view already has the focus. Otherwise the owner is focused first, all
    // the way up. The owner's current view, if it has ofValidate, may then refuse to give up the
    // focus, and the result is false.
    if (!(State & (sfSelected | sfModal))) {
        if (Owner) {
            result = Owner->Focus();
            if (result) {
                TView* current = Owner->Current;
                if (current == nullptr || !(current->Options & ofValidate) ||
                    current->Valid(cmReleasedFocus)) {
                    Select();
                } else {
                    result = false;
                }
            }
        }
    }
    return result;
}

void TView::MakeFirst() {
    if (Owner) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
    // Nothing happens without an owner, for the view itself, when the view is already directly
    // before the target, or when the target is in another group.
    if (Owner == nullptr || target == this || target == Next) return;
    if (target && target->Owner != Owner) return;
    TRect area = ShadowedBounds();
    Owner->MoveView(this, target);
    if (State & sfVisible) Owner->RedrawRect(area);
    if (Options & ofSelectable) Owner->ResetCurrent();
}

TView* TView::PrevView() const {
    return Owner ? Owner->PrevOf(this) : nullptr;
}

TView* TView::TopView() {
    if (TheTopView) return TheTopView;
    TView* p = this;
    while (p && !(p->State & sfModal)) p = p->Owner;
    return p;
}

bool TView::CommandEnabled(uint16_t command) {
    // Commands above 255 are always enabled; only 0 to 255 can be disabled.
    return command > 255 || CurCommandSet.Has(command);
}

void TView::SetCommands(const TCommandSet& commands) {
    // The flag is raised only by a real difference, so setting the same set again causes no
    // refresh.
    if (!(CurCommandSet == commands)) CommandSetChanged = true;
    CurCommandSet = commands;
}

void TView::EnableCommands(const TCommandSet& commands) {
    TCommandSet s = CurCommandSet;
    s.Enable(commands);
    SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet s = CurCommandSet;
    s.Disable(commands);
    SetCommands(s);
}

void TView::EnableCommand(uint16_t command) {
    EnableCommands(TCommandSet{command});
}

void TView::DisableCommand(uint16_t command) {
    DisableCommands(TCommandSet{command});
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
    if (enable) {
        EnableCommands(commands);
    } else {
        DisableCommands(commands);
    }
}

void TView::DrawUnderRect(const TRect& r, TView* lastView) {
    if (Owner == nullptr) return;
    // Redraws the views from NextView() to lastView, limited to r, then sets the clip back to the
    // owner's whole extent, not to the clip it had before.
    Owner->Clip.Intersect(r);
    Owner->DrawSubViews(NextView(), lastView);
    Owner->Clip = Owner->GetExtent();
}

void TView::DrawUnderView(bool doShadow, TView* lastView) {
    TRect r = GetBounds();
    if (doShadow) r.b += ShadowSize;
    DrawUnderRect(r, lastView);
}

void TView::DrawShow(TView* lastView) {
    DrawView();
    if (State & sfShadow) DrawUnderView(true, lastView);
}

void TView::DrawHide(TView* lastView) {
    // Uncovers the view's area, and its shadow when it has one.
    DrawUnderView(State & sfShadow, lastView);
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.What = what;
    event.Message.Command = command;
    event.Message.InfoPtr = infoPtr;
    TGroup::Dispatch(receiver, event);
    // A handled event was cleared, and ClearEvent left the handler in InfoPtr. The answer is
    // nullptr when no view handled the event or when there was no receiver.
    return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

void Destroy(TView* view) {
    // A view without an owner is not deleted here.
    if (view != nullptr && view->Owner != nullptr) view->Owner->Delete(view);
}

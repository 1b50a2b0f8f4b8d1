/*
 * Keeps a group's subviews in a vector of unique_ptr and routes events, states, data records,
 * focus and drawing through them. Relink rebuilds the Next links after every insertion or removal.
 * Events go through Dispatch, which counts handling per view and a global depth, so a view deleted
 * during an event waits in Deleted() until nothing runs inside it. ForEach and FirstThat walk a
 * Snapshot and use the changes_ counter and insertion numbers to skip views removed during the
 * walk. Lock and Unlock gather repaints into one, and Execute and ExecView run modal loops that
 * EndModal ends.
 */
#include "framework/views/group.h"

#include <algorithm>

#include "framework/views/program.h"

namespace {

// Views deleted while events were being handled, in the order of deletion; each is destroyed
// when the handling it happened in returns and nothing runs inside it any more.
std::vector<std::unique_ptr<TView>>& Deleted() {
    static std::vector<std::unique_ptr<TView>> deleted;
    return deleted;
}

}  // namespace

// Counts nested Dispatch calls over all groups.
int TGroup::dispatchDepth_ = 0;

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable | ofBuffered;
    Clip = GetExtent();
    // Receives every event class so that it can pass each one on to its subviews.
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Current is cleared first; then each subview is detached, front of the vector first, and
    // destroyed at the end of its pass.
    Current = nullptr;
    while (!subviews_.empty()) {
        std::unique_ptr<TView> p = std::move(subviews_.front());
        subviews_.erase(subviews_.begin());
        p->Owner = nullptr;
        p->Next = nullptr;
    }
}

void TGroup::Draw() {
    // The outermost group draws straight away.
    if (Owner == nullptr) {
        Redraw();
        return;
    }
    if (!ownBuffer_ && (Options & ofBuffered) && Exposed()) {
        GetBuffer();
        if (Buffer) {
            // Raising LockFlag while Redraw fills the new buffer keeps Unlock calls inside it from
            // drawing the group again.
            ++LockFlag;
            Redraw();
            --LockFlag;
        }
    }
    if (Buffer) {
        WriteBuf(0, 0, Size.x, Size.y, Buffer->Row(0));
    } else {
        // Without a buffer, subviews draw clipped to the visible part; Clip is then reset to the
        // whole extent.
        Clip = GetClipRect();
        Redraw();
        Clip = GetExtent();
    }
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Skips null views, views removed since the walk started, disabled views for mouse, key, paste
    // and command events, and views not marked for the current phase.
    auto deliver = [&](TView* p) {
        if (p == nullptr || p->Owner != this) return;
        if ((p->State & sfDisabled) && (event.What & (kPositionalEvents | kFocusedEvents))) return;
        switch (CurrentPhase) {
            case phPreProcess:
                if (!(p->Options & ofPreProcess)) return;
                break;
            case phPostProcess:
                if (!(p->Options & ofPostProcess)) return;
                break;
            default:
                break;
        }
        if (event.What & p->EventMask) Dispatch(p, event);
    };
    // A key press reaches each ofPreProcess subview, then the current view, then each
    // ofPostProcess subview.
    if (event.What & kFocusedEvents) {
        CurrentPhase = phPreProcess;
        ForEach(deliver);
        CurrentPhase = phFocused;
        deliver(Current);
        CurrentPhase = phPostProcess;
        ForEach(deliver);
    } else {
        CurrentPhase = phFocused;
        if (event.What & kPositionalEvents) {
            // Goes to the first subview in list order that contains the mouse.
            deliver(FirstThat([&](TView* p) { return p->ContainsMouse(event); }));
        } else {
            ForEach(deliver);
        }
    }
    // Leaves the phase as phFocused between events.
    CurrentPhase = phFocused;
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        // Lock and Unlock gather the subviews' repaints into one.
        Lock();
        ForEach([&](TView* p) { p->SetState(aState, enable); });
        Unlock();
    }
    if ((aState & sfFocused) && Current) Current->SetState(sfFocused, enable);
    if (aState & sfExposed) {
        ForEach([&](TView* p) {
            if (p->State & sfVisible) p->SetState(sfExposed, enable);
        });
        // A hidden group gives up its buffer.
        if (!enable) FreeBuffer();
    }
}

bool TGroup::Valid(uint16_t command) {
    if (command == cmReleasedFocus) {
        // Only the current view is asked, and only when it has ofValidate.
        if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
        return true;
    }
    // Otherwise every subview must agree; the walk stops at the first one that refuses.
    return FirstThat([&](TView* p) { return !p->Valid(command); }) == nullptr;
}

void TGroup::ChangeBounds(const TRect& bounds) {
    const TPoint old = Size;
    SetBounds(bounds);
    // The change the subviews follow is that of the size the group really has (never below 0).
    const TPoint d(Size.x - old.x, Size.y - old.y);
    // A change of position alone only redraws.
    if (d.x == 0 && d.y == 0) {
        DrawView();
        return;
    }
    // The buffer is rebuilt at the new size before the subviews follow.
    FreeBuffer();
    Clip = GetExtent();
    GetBuffer();
    Lock();
    ForEach([&](TView* p) {
        TRect r;
        p->CalcBounds(r, d);
        // FitSubView lets a derived group keep each subview inside itself.
        FitSubView(r);
        p->ChangeBounds(r);
        p->NoteLaidOut();
    });
    Unlock();
}

void TGroup::FitSubView(TRect&) const {}

uint16_t TGroup::GetHelpCtx() {
    uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
    // Falls back to the group's own context when the current view has none.
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

uint16_t TGroup::Execute() {
    // The outer loop starts again when Valid refuses EndState.
    for (;;) {
        EndState = 0;
        do {
            TEvent event;
            GetEvent(event);
            // A request to quit is for the outermost loop: a nested one ends and passes the
            // request on, so it is never lost while a modal view runs.
            if (Owner != nullptr && IsQuitRequest(event)) {
                PutEvent(event);
                return EndState = cmCancel;
            }
            Dispatch(this, event);
            // An event that nobody cleared goes to EventError.
            if (event.What != evNothing) EventError(event);
        } while (EndState == 0);
        if (Valid(EndState)) return EndState;
        // The terminal is gone or a stop signal came: nobody can answer, the run ends anyway.
        if (Owner == nullptr && TProgram::QuitForced()) return EndState;
    }
}

void TGroup::EndModal(uint16_t command) {
    // Only a modal group ends its own loop; any other passes the request on through TView.
    if (State & sfModal) {
        EndState = command;
    } else {
        TView::EndModal(command);
    }
}

uint16_t TGroup::DataSize() {
    uint32_t total = 0;
    // Summed in 32 bits, then cut to 16.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) total += (*it)->DataSize();
    return static_cast<uint16_t>(total);
}

// The subviews' records follow each other in insertion order (back to front).
void TGroup::GetData(std::span<std::byte> rec) {
    // A record smaller than DataSize leaves everything unchanged.
    if (rec.size() < DataSize()) return;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        // Each subview gets the next slice of its own size: with sizes 2 and 4, the last subview
        // in the vector takes the first 2 bytes.
        const size_t size = (*it)->DataSize();
        (*it)->GetData(rec.first(size));
        rec = rec.subspan(size);
    }
}

void TGroup::SetData(std::span<const std::byte> rec) {
    if (rec.size() < DataSize()) return;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const size_t size = (*it)->DataSize();
        (*it)->SetData(rec.first(size));
        rec = rec.subspan(size);
    }
}

void TGroup::Awaken() {
    ForEach([](TView* p) { p->Awaken(); });
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> owned, TView* target) {
    // A null view, or a target owned by another group, gives nullptr, and the view passed in is
    // destroyed on return.
    if (!owned || (target && target->Owner != this)) return nullptr;
    TView* p = owned.get();
    // A group 80 wide and a view 40 wide give x = 20.
    if (p->Options & ofCenterX) p->Origin.x = static_cast<int16_t>((Size.x - p->Size.x) / 2);
    if (p->Options & ofCenterY) p->Origin.y = static_cast<int16_t>((Size.y - p->Size.y) / 2);
    uint16_t saveState = p->State;
    // Hidden while it is linked in, then shown again if it was visible.
    p->Hide();
    InsertView(std::move(owned), target);
    if (saveState & sfVisible) p->Show();
    // A view inserted into an active group is active too.
    if (State & sfActive) p->SetState(sfActive, true);
    return p;
}

std::unique_ptr<TView> TGroup::Remove(TView* p) {
    if (p == nullptr || p->Owner != this) return nullptr;
    uint16_t saveState = p->State;
    p->Hide();
    // A view that hiding did not unselect (not selectable, or the only one) lets go here.
    if (Current == p) SetCurrent(nullptr, normalSelect);
    std::unique_ptr<TView> owned = RemoveView(p);
    // Keeps the visible bit, so inserting the view again shows it.
    if (saveState & sfVisible) p->State |= sfVisible;
    return owned;
}

void TGroup::Delete(TView* p) {
    std::unique_ptr<TView> owned = Remove(p);
    if (!owned) return;
    // Inside a dispatch the view is parked in Deleted(); otherwise it is destroyed on return.
    if (dispatchDepth_ > 0) Deleted().push_back(std::move(owned));
}

bool TGroup::IsHandling(const TView* p) {
    // A group counts as handling while any view inside it, at any depth, is handling.
    if (p->handling_ > 0) return true;
    if (const auto* g = dynamic_cast<const TGroup*>(p)) {
        for (const auto& sub : g->subviews_) {
            if (IsHandling(sub.get())) return true;
        }
    }
    return false;
}

void TGroup::Dispatch(TView* p, TEvent& event) {
    // This call's deletions start at index first.
    const size_t first = Deleted().size();
    ++dispatchDepth_;
    ++p->handling_;
    p->HandleEvent(event);
    --p->handling_;  // p is alive: a view deleted meanwhile waits in Deleted()
    --dispatchDepth_;
    // Destroy what was deleted during this call and is no longer handling anything; views
    // deleted before it belong to an outer call, which may still use them.
    std::vector<std::unique_ptr<TView>>& deleted = Deleted();
    if (deleted.size() <= first) return;
    std::vector<std::unique_ptr<TView>> idle;
    // Views still busy stay in the list; idle ones are moved out.
    for (size_t i = first; i < deleted.size();) {
        if (!IsHandling(deleted[i].get())) {
            idle.push_back(std::move(deleted[i]));
            deleted.erase(deleted.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    idle.clear();
    // The outermost call destroys whatever is left.
    if (dispatchDepth_ == 0) DestroyDeleted();
}

void TGroup::DestroyDeleted() {
    while (!Deleted().empty()) {
        std::vector<std::unique_ptr<TView>> batch;
        // Swapping gives destructors that delete more views a fresh list; the loop repeats until
        // nothing is left.
        batch.swap(Deleted());
        batch.clear();
    }
}

int TGroup::IndexOf(const TView* p) const {
    for (size_t i = 0; i < subviews_.size(); ++i) {
        // 1-based; 0 means not found.
        if (subviews_[i].get() == p) return static_cast<int>(i) + 1;
    }
    return 0;
}

TView* TGroup::At(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return subviews_[static_cast<size_t>(index - 1)].get();
}

TView* TGroup::PrevOf(const TView* p) const {
    int i = IndexOf(p);
    // Null for the first subview or for a view the group does not hold.
    return i > 1 ? subviews_[static_cast<size_t>(i - 2)].get() : nullptr;
}

std::vector<TView*> TGroup::SubViews() const {
    std::vector<TView*> views;
    views.reserve(subviews_.size());
    for (const auto& p : subviews_) views.push_back(p.get());
    return views;
}

bool TGroup::Holds(const TView* p) const {
    return std::any_of(subviews_.begin(), subviews_.end(),
                       [p](const auto& v) { return v.get() == p; });
}

// The subviews of a group at the start of a walk. Groups rarely hold more than a few dozen
// views: those fit in place, so a walk allocates nothing; larger groups take the heap.
class TGroup::Snapshot {
  public:
    explicit Snapshot(const std::vector<std::unique_ptr<TView>>& views) : size_(views.size()) {
        Member* out = local_;
        if (size_ > kLocal) {
            heap_.resize(size_);
            out = heap_.data();
        }
        // Keeps each view's insertion number next to its pointer.
        for (size_t i = 0; i < size_; ++i) out[i] = {views[i].get(), views[i]->insertion_};
        data_ = out;
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    const Member* begin() const { return data_; }
    const Member* end() const { return data_ + size_; }

  private:
    static constexpr size_t kLocal = 32;
    Member local_[kLocal];
    std::vector<Member> heap_;
    Member* data_ = local_;
    size_t size_;
};

// A view of the snapshot may have been destroyed by the time the walk reaches it, so once the
// list has changed it is looked up by address among the subviews before it is read; its
// insertion number then tells it from a view inserted since at the same address.
bool TGroup::StillHolds(const Member& member, uint64_t stamp) const {
    // No insertion or removal since the walk began, so every member is still held.
    if (changes_ == stamp) return true;
    return Holds(member.View) && member.View->insertion_ == member.Insertion;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    const uint64_t stamp = changes_;
    for (const Member& member : Snapshot(subviews_)) {
        if (StillHolds(member, stamp)) action(member.View);
    }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    const uint64_t stamp = changes_;
    for (const Member& member : Snapshot(subviews_)) {
        if (StillHolds(member, stamp) && test(member.View)) return member.View;
    }
    return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) const {
    return FirstThat([&](TView* p) {
        // All bits of both masks must be set.
        return (p->State & aState) == aState && (p->Options & aOptions) == aOptions;
    });
}

void TGroup::SetCurrent(TView* p, SelectMode mode) {
    if (Current == p) return;
    Lock();
    FocusView(Current, false);
    // enterSelect keeps the old view selected, and leaveSelect does not select the new one.
    if (mode != enterSelect && Current) Current->SetState(sfSelected, false);
    if (mode != leaveSelect && p) p->SetState(sfSelected, true);
    FocusView(p, true);
    Current = p;
    Unlock();
}

void TGroup::ResetCurrent() {
    SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect);
}

TView* TGroup::FindNext(bool forwards) const {
    if (Current == nullptr) return nullptr;
    TView* p = Current;
    do {
        if (forwards) {
            // Wraps around at either end; the walk stops at a visible, enabled, selectable view,
            // or gives null after coming back to Current.
            p = p->Next ? p->Next : First();
        } else {
            TView* prev = PrevOf(p);
            p = prev ? prev : Last();
        }
    } while (
        !(((p->State & (sfVisible | sfDisabled)) == sfVisible) && (p->Options & ofSelectable)) &&
        p != Current);
    return p != Current ? p : nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    // Answers true when there is no other view to move to.
    return p ? p->Focus() : true;
}

void TGroup::Lock() {
    // Counts only when the group has a buffer or is already locked.
    if (ownBuffer_ || LockFlag) ++LockFlag;
}

void TGroup::Unlock() {
    // The last Unlock draws the group.
    if (LockFlag && --LockFlag == 0) DrawView();
}

void TGroup::DrawSubViews(TView* p, TView* bottom) {
    // Draws from p up to, but not including, bottom.
    while (p && p != bottom) {
        p->DrawView();
        p = p->Next;
    }
}

void TGroup::RedrawRect(const TRect& r) {
    Clip.Intersect(r);
    if (!Clip.Empty()) DrawSubViews(First(), nullptr);
    Clip = GetExtent();
}

void TGroup::GetBuffer() {
    // Only an exposed, buffered group without a buffer gets one, and only when both sides are
    // above zero.
    if (ownBuffer_ || !(State & sfExposed) || !(Options & ofBuffered)) return;
    if (Size.x <= 0 || Size.y <= 0) return;
    ownBuffer_ = std::make_unique<term::ScreenBuffer>(term::ScreenSize{Size.x, Size.y});
    Buffer = ownBuffer_.get();
}

void TGroup::FreeBuffer() {
    if (!ownBuffer_) return;
    ownBuffer_.reset();
    Buffer = nullptr;
}

void TGroup::FreeAllBuffers() {
    FreeBuffer();
    for (auto& p : subviews_) {
        // Frees the buffers of nested groups too, at any depth.
        if (auto* g = dynamic_cast<TGroup*>(p.get())) g->FreeAllBuffers();
    }
}

uint16_t TGroup::ExecView(TView& p) {
    // The view must belong to this group; otherwise the result is cmCancel.
    if (p.Owner != this) return cmCancel;
    uint16_t saveOptions = p.Options;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = Current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    TheTopView = &p;
    // Cleared while the view runs, so focus cycling skips it.
    p.Options &= static_cast<uint16_t>(~ofSelectable);
    p.SetState(sfModal, true);
    SetCurrent(&p, enterSelect);
    // Counted as handling an event for the whole run: a view deleted while it runs modally is
    // destroyed only after its loop has returned.
    ++p.handling_;
    uint16_t result = p.Execute();
    --p.handling_;
    // A saved current view removed during the run is not selected again.
    if (saveCurrent && saveCurrent->Owner != this) saveCurrent = nullptr;
    SetCurrent(saveCurrent, leaveSelect);
    p.SetState(sfModal, false);
    p.Options = saveOptions;
    TheTopView = saveTopView;
    SetCommands(saveCommands);
    return result;
}

void TGroup::MoveView(TView* p, TView* target) {
    std::unique_ptr<TView> owned = RemoveView(p);
    // A view that the group does not hold is left alone.
    if (owned) InsertView(std::move(owned), target);
}

void TGroup::InsertView(std::unique_ptr<TView> p, TView* target) {
    // One counter shared by all groups, so each insertion gets a new number.
    static uint64_t insertions = 0;
    p->Owner = this;
    p->insertion_ = ++insertions;
    // A null target, or one that is not found, appends at the end.
    auto pos = subviews_.end();
    if (target) {
        pos = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == target; });
    }
    subviews_.insert(pos, std::move(p));
    ++changes_;
    Relink();
}

std::unique_ptr<TView> TGroup::RemoveView(TView* p) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == p; });
    // Gives null for a view the group does not hold.
    if (it == subviews_.end()) return nullptr;
    std::unique_ptr<TView> owned = std::move(*it);
    subviews_.erase(it);
    ++changes_;
    owned->Owner = nullptr;
    owned->Next = nullptr;
    Relink();
    return owned;
}

void TGroup::ForgetView(TView* p) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == p; });
    if (it == subviews_.end()) return;
    const TRect area = p->ShadowedBounds();
    const bool wasVisible = (p->State & sfVisible) != 0;
    // Gives up ownership without destroying the view.
    it->release();
    subviews_.erase(it);
    ++changes_;
    Relink();
    if (Current == p) {
        Current = nullptr;
        // When the forgotten view was current, the first visible selectable view becomes current.
        ResetCurrent();
    }
    // Repaints the area the view and its shadow covered.
    if (wasVisible) RedrawRect(area);
}

void TGroup::Relink() {
    for (size_t i = 0; i < subviews_.size(); ++i) {
        // The last subview gets a null Next.
        subviews_[i]->Next = i + 1 < subviews_.size() ? subviews_[i + 1].get() : nullptr;
    }
}

void TGroup::FocusView(TView* p, bool enable) {
    // Focus changes only while the group itself has the focus.
    if ((State & sfFocused) && p) p->SetState(sfFocused, enable);
}

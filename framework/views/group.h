// TGroup: a view made of subviews. The group owns its subviews, keeps them in z-order (front
// first), routes events to them, draws them, and runs modal loops.
//
// Ownership: Insert takes ownership (a std::unique_ptr in, a plain pointer back for the caller to
// keep using while the group lives). Remove gives ownership back. Delete removes and destroys;
// while the view (or a view inside it) is handling an event, the destruction waits until that
// handling returns, so a view may close itself from its own HandleEvent.
//
// Walking the subviews (ForEach, FirstThat) is safe against views being inserted, removed or
// destroyed by the action: the walk goes over a snapshot and skips views that left the group
// meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/platform/screen_buffer.h"
#include "framework/views/view.h"

class TGroup : public TView {
  public:
    enum SelectMode { normalSelect, enterSelect, leaveSelect };
    enum Phase { phFocused, phPreProcess, phPostProcess };

    explicit TGroup(const TRect& bounds);
    explicit TGroup(TStream& s);
    ~TGroup() override;
    void Store(TStream& s) const override;
    // A reference to one of the group's own subviews (position from 1 at the front, 0 for none);
    // read after the subviews, so it is resolved at once.
    void PutSubViewPtr(TStream& s, const TView* p) const;
    template <typename T>
    void GetSubViewPtr(TStream& s, T*& p) const {
        p = dynamic_cast<T*>(At(s.ReadU16()));
    }

    TView* Current = nullptr;
    Phase CurrentPhase = phFocused;
    // The cache of the group's image (ofBuffered), or the screen for the application.
    term::ScreenBuffer* Buffer = nullptr;
    // Where subviews may draw now, in the group's coordinates.
    TRect Clip;
    uint8_t LockFlag = 0;
    uint16_t EndState = 0;

    // TView
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    void ChangeBounds(const TRect& bounds) override;
    uint16_t GetHelpCtx() override;
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    uint16_t DataSize() override;
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;
    void Awaken() override;

    // Subviews. Insert puts p in front of all others, takes ownership and answers p.
    template <typename T>
    T* Insert(std::unique_ptr<T> p) {
        T* view = p.get();
        (void)InsertBefore(std::move(p), First());  // in front of the first never refuses
        return view;
    }
    // Makes a T from args, inserts it in front and answers it.
    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        return Insert(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Inserts p just in front of target (nullptr: at the back) and answers it. A target that is
    // not a subview of this group refuses the view, which is destroyed: the answer is nullptr.
    [[nodiscard]] TView* InsertBefore(std::unique_ptr<TView> p, TView* target);
    // Takes p out of the group and hands ownership back (nullptr when p is not a subview).
    [[nodiscard]] std::unique_ptr<TView> Remove(TView* p);
    // Takes p out of the group and destroys it: at once, or, while p or a view inside it is
    // handling an event, when that handling returns.
    void Delete(TView* p);
    TView* First() const { return subviews_.empty() ? nullptr : subviews_.front().get(); }
    TView* Last() const { return subviews_.empty() ? nullptr : subviews_.back().get(); }
    int Count() const { return static_cast<int>(subviews_.size()); }
    // Position from 1 at the front-most subview; 0 when p is not a subview.
    int IndexOf(const TView* p) const;
    // The subview at a position counted from 1 at the front; nullptr outside.
    TView* At(int index) const;
    TView* PrevOf(const TView* p) const;
    // Calls action for every subview, front to back; views removed meanwhile are skipped, views
    // inserted meanwhile are not visited.
    void ForEach(const std::function<void(TView*)>& action);
    // The first subview, front to back, for which test answers true. The test may insert or
    // remove subviews (a Valid that shows a message box does): the walk is the same as ForEach's.
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    // The subviews front to back, as non-owning pointers (a snapshot).
    std::vector<TView*> SubViews() const;
    // The first subview with all the given state and option bits.
    TView* FirstMatch(uint16_t aState, uint16_t aOptions) const;

    // Focus.
    void SetCurrent(TView* p, SelectMode mode);
    void ResetCurrent();
    // Selects the next (forwards: toward the back) or previous selectable view.
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    TView* FindNext(bool forwards) const;

    // Drawing.
    void Lock();
    void Unlock();
    void Redraw() { DrawSubViews(First(), nullptr); }
    // Draws the subviews from p toward the back, stopping before bottom.
    void DrawSubViews(TView* p, TView* bottom);
    // Redraws every subview inside r (the group's coordinates).
    void RedrawRect(const TRect& r);
    void GetBuffer();
    void FreeBuffer();
    // Discards the cached images of this group and of every group inside it.
    void FreeAllBuffers();

    // Runs one of this group's subviews modally: makes it current, runs its Execute, restores
    // the focus and the command set, and answers the command that ended it. The group keeps
    // owning the view.
    uint16_t ExecView(TView& p);
    // Runs a free view modally: the group owns it for the run and hands it back afterwards
    // with the command that ended the run, so the caller can read its data and dispose of it.
    template <typename T>
    struct ModalRun {
        uint16_t Command;
        std::unique_ptr<T> View;
    };
    template <typename T>
    ModalRun<T> ExecView(std::unique_ptr<T> p) {
        if (!p) return {cmCancel, nullptr};
        // Not selectable while it is a subview, so that inserting and removing it does not move
        // the focus: ExecView gives it the focus the modal way and gives the focus back.
        const uint16_t options = p->Options;
        p->Options &= static_cast<uint16_t>(~ofSelectable);
        T* view = Insert(std::move(p));
        const uint16_t command = ExecView(*view);
        // A view that deleted itself during the run is gone: nothing comes back.
        std::unique_ptr<TView> back = Remove(view);
        if (!back) return {command, nullptr};
        back->Options = options;
        return {command, std::unique_ptr<T>(static_cast<T*>(back.release()))};
    }

    // Adjusts the bounds a subview is given when the group's size changes, after its grow mode
    // and size limits. Leaves them as they are here.
    virtual void FitSubView(TRect& bounds) const;

    // Moves p so that it stands just in front of target (nullptr: at the back). No drawing.
    void MoveView(TView* p, TView* target);

    // Runs p->HandleEvent(event) with p marked as handling an event. Views deleted meanwhile
    // are destroyed when it returns, unless they (or views inside them) still handle one.
    static void Dispatch(TView* p, TEvent& event);
    // Destroys every deleted view still waiting (when no event is being handled).
    static void DestroyDeleted();
    // Drops p from the subviews without destroying it: only for a subview that is being
    // destroyed.
    void ForgetView(TView* p);

  protected:
    // How many Dispatch calls run now.
    static int dispatchDepth_;

  private:
    // Whether p or a view inside it is handling an event.
    static bool IsHandling(const TView* p);
    // Whether p is one of the subviews; p is compared, never read.
    bool Holds(const TView* p) const;
    // A subview as a walk saw it when it started.
    struct Member {
        TView* View;
        uint64_t Insertion;
    };
    // The members of a group at the start of a walk.
    class Snapshot;
    // Whether the member is still the same subview, the list having been changed `stamp` times
    // when the walk started.
    bool StillHolds(const Member& member, uint64_t stamp) const;
    // Puts p into the list just in front of target (nullptr: at the back). No drawing.
    void InsertView(std::unique_ptr<TView> p, TView* target);
    std::unique_ptr<TView> RemoveView(TView* p);
    void Relink();
    void FocusView(TView* p, bool enable);

    std::vector<std::unique_ptr<TView>> subviews_;  // front to back
    uint64_t changes_ = 0;                          // counts insertions and removals
    std::unique_ptr<term::ScreenBuffer> ownBuffer_;

    friend class TProgram;
};

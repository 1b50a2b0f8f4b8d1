#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/views_test_support.h"

namespace {

constexpr uint16_t kTestBroadcast = 999;

// A view that records the events it sees and can consume them.
class Recorder : public TView {
  public:
    Recorder(TRect r, std::string name, std::vector<std::string>& log, bool consume = false)
        : TView(r), name_(std::move(name)), log_(log), consume_(consume) {
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evNothing) return;
        // Of the broadcasts only the test's own count; the framework sends focus news too.
        if (event.What == evBroadcast && event.Message.Command != kTestBroadcast) return;
        log_.push_back(name_);
        if (consume_) ClearEvent(event);
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    bool consume_;
};

class Counted : public TView {
  public:
    Counted(TRect r, int& destroyed) : TView(r), destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }

  private:
    int& destroyed_;
};

class GroupRouting : public ViewsTest {};

TEST_F(GroupRouting, FocusedEventsPassPreProcessThenFocusedThenPostProcess) {
    std::vector<std::string> log;
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    auto* post = w->Make<Recorder>(TRect(1, 1, 5, 2), "post", log);
    post->Options |= ofPostProcess;
    auto* focused = w->Make<Recorder>(TRect(1, 2, 5, 3), "focused", log);
    focused->Options |= ofSelectable;
    auto* pre = w->Make<Recorder>(TRect(1, 3, 5, 4), "pre", log);
    pre->Options |= ofPreProcess;
    w->Make<Recorder>(TRect(1, 4, 5, 5), "other", log);
    focused->Select();
    ASSERT_EQ(w->Current, focused);

    Key(kbF2);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));

    // A view that consumes the event in the pre-process phase stops it.
    log.clear();
    auto* eater = w->Make<Recorder>(TRect(1, 5, 5, 6), "eater", log, true);
    eater->Options |= ofPreProcess;
    focused->Select();
    Key(kbF2);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"eater"}));
}

TEST_F(GroupRouting, MouseGoesToTheViewUnderItAndBroadcastsToAll) {
    std::vector<std::string> log;
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    w->Make<Recorder>(TRect(1, 1, 10, 3), "back", log);
    w->Make<Recorder>(TRect(5, 1, 15, 3), "front", log);
    // (7, 2) on the screen: the window starts at desktop row 0, screen row 1.
    Click(7, 3);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"front"}));
    Click(2, 3);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));

    log.clear();
    Message(w, evBroadcast, kTestBroadcast, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

TEST_F(GroupRouting, DisabledViewsGetNoInput) {
    std::vector<std::string> log;
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    auto* r = w->Make<Recorder>(TRect(1, 1, 10, 3), "r", log);
    r->Options |= ofPreProcess;
    r->SetState(sfDisabled, true);
    Key(kbF2);
    Click(2, 3);
    Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(GroupRouting, OwnershipInsertRemoveDelete) {
    int destroyed = 0;
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    auto* a = w->Make<Counted>(TRect(1, 1, 3, 2), destroyed);
    // At the back, behind the frame.
    auto* b = w->InsertBefore(std::make_unique<Counted>(TRect(1, 2, 3, 3), destroyed), nullptr);
    EXPECT_EQ(w->First(), a);
    EXPECT_EQ(w->Last(), b);
    EXPECT_EQ(a->Next, static_cast<TView*>(w->Frame));
    EXPECT_EQ(w->IndexOf(b), 3);

    std::unique_ptr<TView> back = w->Remove(a);
    EXPECT_EQ(back.get(), a);
    EXPECT_EQ(a->Owner, nullptr);
    EXPECT_EQ(destroyed, 0);
    back.reset();
    EXPECT_EQ(destroyed, 1);

    w->Delete(b);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(w->Count(), 1);

    // A target that is not one of the group's subviews refuses the view, which is destroyed.
    TView* outsider = Desktop()->First();
    EXPECT_EQ(w->InsertBefore(std::make_unique<Counted>(TRect(1, 1, 3, 2), destroyed), outsider),
              nullptr);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(w->Count(), 1);

    // A window that closes itself while handling an event lives until the event is done.
    w->Make<Counted>(TRect(1, 1, 3, 2), destroyed);
    Message(w, evCommand, cmClose, nullptr);
    EXPECT_EQ(Desktop()->IndexOf(w), 0);
    EXPECT_EQ(destroyed, 4);
}

// A walk goes over the views the group held when it began: a view taken out meanwhile is
// skipped, one put in is not visited. Small groups and groups past the walk's in-place room.
TEST_F(GroupRouting, WalksSkipViewsRemovedAndMissViewsInsertedMeanwhile) {
    for (int count : {3, 32, 33, 45}) {
        SCOPED_TRACE(count);
        TGroup group(TRect(0, 0, 50, 50));
        std::vector<TView*> views;
        for (int i = 0; i < count; ++i) views.push_back(group.Make<TView>(TRect(0, i, 1, i + 1)));
        // Make puts each in front: the walk goes from the last made to the first.
        std::vector<TView*> seen;
        std::unique_ptr<TView> removed;
        group.ForEach([&](TView* p) {
            seen.push_back(p);
            if (seen.size() == 2) {
                removed = group.Remove(views[static_cast<size_t>(count) - 3]);  // the next one
                group.Make<TView>(TRect(1, 0, 2, 1));
            }
        });
        ASSERT_EQ(seen.size(), static_cast<size_t>(count) - 1);
        for (size_t i = 0; i < seen.size(); ++i) {
            const size_t made = static_cast<size_t>(count) - 1 - (i < 2 ? i : i + 1);
            EXPECT_EQ(seen[i], views[made]) << i;
        }
        TView* kept = views[static_cast<size_t>(count) - 2];
        EXPECT_EQ(group.FirstThat([&](TView* p) { return p == kept; }), kept);
        EXPECT_EQ(group.FirstThat([&](TView* p) { return p == removed.get(); }), nullptr);
    }
}

// A window that counts its destruction.
class CountedWindow : public TWindow {
  public:
    CountedWindow(TRect r, int& destroyed) : TWindow(r, "C", wnNoNumber), destroyed_(destroyed) {}
    ~CountedWindow() override { ++destroyed_; }

  private:
    int& destroyed_;
};

// Closes its window on "k" and goes on using itself afterwards; on "z" closes another window
// through Message and notes whether it was destroyed by the time Message returned.
class Closer : public TView {
  public:
    Closer(TRect r, int& destroyed) : TView(r), destroyed_(destroyed) { Options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What != evKeyDown) return;
        if (event.KeyDown.CharCode() == 'k') {
            ClearEvent(event);
            static_cast<TWindow*>(Owner)->Close();
            // The window and this view are still alive here.
            if (seenAfterClose) *seenAfterClose = destroyed_ + static_cast<int>(Size.x) * 100;
        } else if (event.KeyDown.CharCode() == 'z' && other) {
            ClearEvent(event);
            Message(other, evCommand, cmClose, nullptr);
            seenDestroyed = destroyed_;
        }
    }
    TWindow* other = nullptr;
    int* seenAfterClose = nullptr;
    int seenDestroyed = -1;

  private:
    int& destroyed_;
};

TEST_F(GroupRouting, AClosedWindowLivesUntilTheEventInsideItReturns) {
    int destroyed = 0;
    auto* victim = Desktop()->Make<CountedWindow>(TRect(20, 0, 40, 6), destroyed);
    auto window = std::make_unique<CountedWindow>(TRect(0, 0, 20, 8), destroyed);
    auto* closer = window->Make<Closer>(TRect(1, 1, 5, 2), destroyed);
    closer->other = victim;
    Desktop()->Insert(std::move(window));
    closer->Select();

    // Closed through Message from inside another window's event: gone when Message returns.
    Key(static_cast<uint16_t>('z'));
    Pump();
    EXPECT_EQ(closer->seenDestroyed, 1);

    // A view that closes its own window keeps running; the window goes when the event is done.
    int seen = -1;
    closer->seenAfterClose = &seen;
    Key(static_cast<uint16_t>('k'));
    Pump();
    EXPECT_EQ(seen, 1 + 4 * 100);  // one window destroyed so far, the closer's width still 4
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Desktop()->Count(), 1);
}

TEST_F(GroupRouting, AViewDeletedDirectlyLeavesItsGroup) {
    auto* a = AddWindow(TRect(0, 0, 20, 6), "A", 1);
    auto* b = AddWindow(TRect(2, 1, 22, 7), "B", 2);
    delete b;
    EXPECT_EQ(Desktop()->Count(), 2);
    EXPECT_EQ(Desktop()->First(), a);
    Desktop()->SelectNext(false);
    Pump();
    EXPECT_EQ(Desktop()->Current, a);
}

// A walk whose action inserts views and destroys others (outside any event, so at once): views
// that left are skipped without being touched, views that came are not visited.
TEST_F(GroupRouting, WalksSurviveViewsDestroyedAndInsertedByTheAction) {
    int destroyed = 0;
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    std::vector<TView*> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(w->Make<Counted>(TRect(1, 1 + i, 5, 2 + i), destroyed));
    }
    // Front to back: views[2], views[1], views[0], the frame.
    std::vector<TView*> visited;
    w->ForEach([&](TView* p) {
        visited.push_back(p);
        if (p == views[2]) {
            w->Delete(views[1]);
            w->Make<Counted>(TRect(1, 5, 5, 6), destroyed);
        }
    });
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(visited, (std::vector<TView*>{views[2], views[0], w->Frame}));

    visited.clear();
    TView* found = w->FirstThat([&](TView* p) {
        visited.push_back(p);
        if (p == views[2]) w->Delete(views[0]);
        return p == w->Frame;
    });
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(found, static_cast<TView*>(w->Frame));
    EXPECT_EQ(visited.size(), 3u);  // the view inserted first, views[2], then the frame

    // The counter lives in this test only: the window goes before it does.
    Desktop()->Delete(w);
    EXPECT_EQ(destroyed, 4);
}

TEST_F(GroupRouting, SelectNextCyclesSelectableViews) {
    auto* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    std::vector<TView*> views;
    for (int i = 0; i < 3; ++i) {
        auto v = std::make_unique<TView>(TRect(1, 1 + i, 5, 2 + i));
        v->Options |= ofSelectable;
        views.push_back(w->Insert(std::move(v)));
    }
    views[1]->Options &= static_cast<uint16_t>(~ofSelectable);
    views[0]->Select();
    // Tab goes toward the front in insertion order, wrapping around.
    Key(kbTab);
    Pump();
    EXPECT_EQ(w->Current, views[2]);
    Key(kbTab);
    Pump();
    EXPECT_EQ(w->Current, views[0]);
    Key(kbShiftTab);
    Pump();
    EXPECT_EQ(w->Current, views[2]);
    EXPECT_TRUE(views[2]->GetState(sfSelected | sfFocused));
    EXPECT_FALSE(views[0]->GetState(sfSelected));
}

}  // namespace

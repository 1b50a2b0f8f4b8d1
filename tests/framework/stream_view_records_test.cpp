/*
 * Checks the byte layout of view, group and window records, and their round trips through a memory
 * stream, with the framework's types registered before each test. A view record is its id followed
 * by a fixed 22-byte block. A group adds a subview count, each subview as a full record, and the
 * index of its current subview, with 0 for none. A window then adds flags, zoom rectangle, number,
 * palette, its frame's index and its title. Pointers between views travel as indexes and are
 * resolved to the new views on load. Damaged input must give no object and a failed status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/framework_types.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "framework/views/window.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ViewRecords : public ::testing::Test {
  protected:
    void SetUp() override { RegisterFrameworkTypes(); }

    // Puts one object on a fresh stream and returns every byte written, failing the test if the
    // put reported an error.
    static Bytes Record(const TStreamable& object) {
        TMemoryStream s;
        s.Put(&object);
        EXPECT_EQ(s.Status, stOk);
        return s.Bytes();
    }
};

// Not registered: putting it must fail without writing.
struct PrivateView : TView {
    using TView::TView;
};

TEST_F(ViewRecords, ViewRecordIs22BytesWithoutPlaceStateBits) {
    TView v(TRect(1, 2, 11, 7));
    v.Cursor = TPoint(3, 4);
    v.GrowMode = 0x0F;
    v.DragMode = 0x21;
    v.HelpCtx = 0x1234;
    // Of these state bits only visible and shadow come back on load, as the check on State below
    // shows.
    v.State = sfVisible | sfShadow | sfActive | sfSelected | sfFocused | sfExposed;
    v.Options = 0x0081;
    v.EventMask = 0x0311;
    // TRect(1, 2, 11, 7) is stored as origin (1, 2) and size (11 - 1, 7 - 2) = (10, 5), each
    // coordinate as two bytes low first. The help context 0x1234 follows as 0x34, 0x12.
    const Bytes expected{1,    0,  // type id
                         1,    0,    2,    0,    10,   0,    5,    0,
                         3,    0,    4,    0,  // origin, size, cursor
                         0x0F, 0x21,           // grow mode, drag mode
                         0x34, 0x12, 0x09, 0x00, 0x81, 0x00, 0x11, 0x03};
    EXPECT_EQ(Record(v), expected);
    // After the 2-byte id come 12 bytes for origin, size and cursor, 2 single bytes for grow and
    // drag mode, and 2 each for help context, state, options and event mask: 12 + 2 + 8 = 22.
    EXPECT_EQ(expected.size(), 2u + 22u);

    TMemoryStream s(expected);
    auto back = s.GetAs<TView>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBounds(), TRect(1, 2, 11, 7));
    EXPECT_EQ(back->Cursor, TPoint(3, 4));
    EXPECT_EQ(back->State, sfVisible | sfShadow);
    EXPECT_EQ(back->HelpCtx, 0x1234);
    EXPECT_EQ(back->EventMask, 0x0311);
}

TEST_F(ViewRecords, WindowRecordBytes) {
    TWindow w(TRect(1, 2, 21, 12), "Ab", 3);
    // Bounds (1, 2, 21, 12) give size (20, 10), and the frame fills that from (0, 0). The zoom
    // rectangle starts as the window's own bounds. After the frame's record comes the current
    // index 0, meaning none. The window part then names the frame by index 1 and ends with the
    // title as its length 2 and its characters.
    const Bytes expected{
        7,    0,                                                           // window
        1,    0,    2,    0,    20,   0,    10,   0,    0,    0,    0, 0,  // origin, size, cursor
        0x1F, 0x20, 0,    0,                 // grow all + relative, drag, help context
        0x09, 0x00, 0x43, 0x00, 0xFF, 0xFF,  // state, options, event mask
        1,    0,                             // one subview:
        2,    0,                             //   frame
        0,    0,    0,    0,    20,   0,    10,   0,    0,    0,    0, 0,  //   origin, size, cursor
        0x0C, 0x20, 0,    0,    0x01, 0x00, 0x00, 0x00, 0x13, 0x03, 0, 0,  // no current subview
        0x0F,                                                              // flags
        1,    0,    2,    0,    21,   0,    12,   0,                       // zoom rectangle
        3,    0,    0,    0,                                               // number, palette
        1,    0,                                                           // the frame is subview 1
        2,    'A',  'b'};                                                  // title
    EXPECT_EQ(Record(w), expected);
}

// A window with a frame, scroll bars, a scroller that refers to them, and a nested group.
std::unique_ptr<TWindow> SampleWindow() {
    // Builds a window whose subviews point at each other: the scroller refers to both scroll bars
    // and is the window's current view. A round trip must turn these pointers into indexes and
    // back.
    auto w = std::make_unique<TWindow>(TRect(5, 3, 45, 18), "Sample", 2);
    w->Palette = wpCyanWindow;
    w->Flags = wfMove | wfClose;
    w->ZoomRect = TRect(0, 0, 80, 23);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    h->SetParams(3, 0, 50, 10, 1);
    v->SetParams(7, 1, 99, 12, 2);
    auto* scroller = w->Make<TScroller>(TRect(1, 1, 20, 10), h, v);
    scroller->Delta = TPoint(3, 7);
    scroller->Limit = TPoint(51, 100);
    auto nested = std::make_unique<TGroup>(TRect(20, 1, 39, 10));
    auto leaf = std::make_unique<TView>(TRect(0, 0, 5, 1));
    leaf->Options |= ofSelectable;
    leaf->HelpCtx = 77;
    nested->Insert(std::move(leaf));
    w->Insert(std::move(nested));
    // The selected bit is not among the state bits a record brings back, so the later check of the
    // loaded scroller's selected state depends on the stored current index.
    w->SetCurrent(scroller, TGroup::normalSelect);
    return w;
}

TEST_F(ViewRecords, WindowRoundTripKeepsGeometryStateTitleAndReferences) {
    auto w = SampleWindow();
    TMemoryStream s;
    s.Put(w.get());
    ASSERT_EQ(s.Status, stOk);
    s.Seek(0);
    auto back = s.GetAs<TWindow>();
    ASSERT_TRUE(back);
    EXPECT_EQ(s.Status, stOk);
    // Remaining 0 means the load consumed exactly the window's record.
    EXPECT_EQ(s.Remaining(), 0u);

    EXPECT_EQ(back->GetBounds(), w->GetBounds());
    // The record drops the active, selected, focused and exposed bits; every other state bit must
    // match.
    EXPECT_EQ(back->State, w->State & ~(sfActive | sfSelected | sfFocused | sfExposed));
    EXPECT_EQ(back->Options, w->Options);
    EXPECT_EQ(back->Title, "Sample");
    EXPECT_EQ(back->Number, 2);
    EXPECT_EQ(back->Palette, wpCyanWindow);
    EXPECT_EQ(back->Flags, wfMove | wfClose);
    EXPECT_EQ(back->ZoomRect, TRect(0, 0, 80, 23));
    ASSERT_EQ(back->Count(), w->Count());
    for (int i = 1; i <= w->Count(); ++i) {
        const TView* a = w->At(i);
        const TView* b = back->At(i);
        EXPECT_EQ(typeid(*a), typeid(*b)) << i;
        EXPECT_EQ(a->GetBounds(), b->GetBounds()) << i;
        EXPECT_EQ(a->Options, b->Options) << i;
        EXPECT_EQ(a->GrowMode, b->GrowMode) << i;
        // Each loaded subview must be owned by the new window, not by the one that was stored.
        EXPECT_EQ(b->Owner, back.get());
    }

    // References resolve to the corresponding views of the new window.
    EXPECT_EQ(back->IndexOf(back->Frame), w->IndexOf(w->Frame));
    ASSERT_NE(back->Frame, nullptr);
    // Compared by index, because the pointers themselves belong to different windows.
    EXPECT_EQ(back->IndexOf(back->Current), w->IndexOf(w->Current));
    auto* scroller = dynamic_cast<TScroller*>(back->Current);
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->GetState(sfSelected));
    ASSERT_NE(scroller->HScrollBar, nullptr);
    ASSERT_NE(scroller->VScrollBar, nullptr);
    EXPECT_EQ(scroller->HScrollBar->Owner, back.get());
    EXPECT_EQ(scroller->HScrollBar->Value, 3);
    EXPECT_EQ(scroller->HScrollBar->Max, 50);
    EXPECT_EQ(scroller->VScrollBar->Min, 1);
    EXPECT_EQ(scroller->VScrollBar->PgStep, 12);
    EXPECT_EQ(scroller->VScrollBar->Chars, static_cast<TScroller*>(w->Current)->VScrollBar->Chars);
    EXPECT_EQ(scroller->Delta, TPoint(3, 7));
    EXPECT_EQ(scroller->Limit, TPoint(51, 100));

    auto* nested = dynamic_cast<TGroup*>(back->First());
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->Count(), 1);
    EXPECT_EQ(nested->First()->HelpCtx, 77);
    EXPECT_EQ(nested->Current, nested->First());

    // Storing the loaded window gives the same bytes.
    TMemoryStream again;
    again.Put(back.get());
    // Storing the loaded copy must reproduce the first stream byte for byte, so a load neither
    // loses nor adds anything.
    EXPECT_EQ(again.Bytes(), s.Bytes());
}

TEST_F(ViewRecords, UnregisteredSubviewFailsThePut) {
    TWindow w(TRect(0, 0, 20, 10), "", 0);
    // An unregistered subview makes the whole window fail, since the window's record includes
    // every subview's record.
    w.Make<PrivateView>(TRect(1, 1, 5, 2));
    TMemoryStream s;
    s.Put(&w);
    EXPECT_EQ(s.Status, stPutError);

    TMemoryStream alone;
    PrivateView p(TRect(0, 0, 1, 1));
    alone.Put(&p);
    EXPECT_EQ(alone.Status, stPutError);
    EXPECT_TRUE(alone.Bytes().empty());
}

TEST_F(ViewRecords, TruncatedAtEveryOffsetGivesNoObject) {
    auto w = SampleWindow();
    TMemoryStream full;
    full.Put(w.get());
    const Bytes& bytes = full.Bytes();
    // Every proper prefix, from no bytes to all but the last, cuts some record or count short.
    // Each must give a null object and a non-OK status, whatever field the cut lands in.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TMemoryStream s(Bytes(bytes.begin(), bytes.begin() + n));
        EXPECT_EQ(s.Get(), nullptr) << n;
        EXPECT_NE(s.Status, stOk) << n;
    }
}

TEST_F(ViewRecords, DamagedGroupsAreRefused) {
    // The id 6 and a 22-byte view record of size (10, 5) start a group record, which the third
    // case loads as a TGroup; each case appends the group's own fields.
    Bytes group{6, 0, 0, 0, 0, 0, 10, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    {
        Bytes huge = group;
        // 0xFF, 0xFF is a count of 65535 subviews, but only four bytes follow, so the reading runs
        // out.
        huge.insert(huge.end(), {0xFF, 0xFF, 1, 0, 0, 0});  // 65535 subviews, 4 bytes behind
        TMemoryStream s(huge);
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_EQ(s.Status, stReadError);
    }
    {
        Bytes unknown = group;
        // 0x99, 0x09 is the id 0x0999 = 2457, which no type is registered under.
        unknown.insert(unknown.end(), {1, 0, 0x99, 0x09, 0, 0});  // one subview of id 2457
        TMemoryStream s(unknown);
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_EQ(s.Status, stGetError);
    }
    {
        // Null subviews are skipped; a current index past the end means none.
        Bytes nulls = group;
        // A count of 2, two ids of 0 for null subviews, and current index 9, which points past the
        // end since no subview was loaded.
        nulls.insert(nulls.end(), {2, 0, 0, 0, 0, 0, 9, 0});
        TMemoryStream s(nulls);
        auto g = s.GetAs<TGroup>();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Count(), 0);
        EXPECT_EQ(g->Current, nullptr);
    }
    {
        // A view cannot be made larger than the largest screen by its record.
        Bytes big{1, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0,
                  0, 0, 0, 0, 0, 0, 1,    0,    0,    0,    0, 0};
        // The size 0x7FFF by 0x7FFF is 32767 in each direction; loading must clamp it to no more
        // than 1000 by 500.
        TMemoryStream s(big);
        auto v = s.GetAs<TView>();
        ASSERT_TRUE(v);
        EXPECT_LE(v->Size.x, 1000);
        EXPECT_LE(v->Size.y, 500);
    }
}

}  // namespace

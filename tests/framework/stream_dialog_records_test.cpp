/*
 * Checks the stream records of dialog controls. Put writes a 16-bit type number, then the common
 * view fields, then each control's own fields; GetAs and Get read them back through the types that
 * RegisterFrameworkTypes sets up. A dialog holding one of each control must load with its links
 * between controls restored and store again to the same bytes. Every cut of that record must give
 * no object and a failed status, and damaged counts, lengths and positions must be refused or
 * bounded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/framework_types.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"
#include "framework/views/scroll_bar.h"

namespace {

using Bytes = std::vector<uint8_t>;

class DialogRecords : public ::testing::Test {
  protected:
    // Registration is needed before any Get, since reading looks up the type from the number at
    // the front of a record.
    void SetUp() override { RegisterFrameworkTypes(); }
};

TEST_F(DialogRecords, ButtonRecordBytes) {
    TButton b(TRect(2, 3, 12, 5), "~O~K", cmOK, bfDefault);
    TMemoryStream s;
    s.Put(&b);
    // 12 is the button's type number. Origin (2, 3), size (10, 2) and cursor (0, 0) follow as
    // 16-bit little-endian pairs.
    Bytes expected{12, 0,                                  // button
                   2,  0, 3, 0, 10, 0, 2, 0, 0, 0, 0, 0};  // origin, size, cursor
    expected.insert(
        expected.end(),
        {b.GrowMode, b.DragMode, 0, 0, uint8_t(b.State), uint8_t(b.State >> 8), uint8_t(b.Options),
         uint8_t(b.Options >> 8), uint8_t(b.EventMask), uint8_t(b.EventMask >> 8)});
    // The title with its length byte, the command as two bytes, the bfDefault flag byte, then a
    // final byte of 1.
    expected.insert(expected.end(), {4, '~', 'O', '~', 'K', cmOK, 0, bfDefault, 1});
    EXPECT_EQ(s.Bytes(), expected);
}

// A dialog with every control, linked as a dialog links them.
std::unique_ptr<TDialog> SampleDialog() {
    // The history and the label are linked to the input line and the list box to the scroll bar,
    // so the round trip must restore pointers between siblings. The 300-character static text
    // needs more than a one-byte length.
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "Every control");
    auto* input = d->Make<TInputLine>(TRect(3, 2, 30, 3), 40);
    input->SetText("hello world");
    d->Make<THistory>(TRect(30, 2, 33, 3), input, 10);
    d->Make<TLabel>(TRect(2, 1, 10, 2), "~N~ame", input);
    auto* checks =
        d->Make<TCheckBoxes>(TRect(3, 4, 20, 6), std::vector<std::string>{"~O~ne", "~T~wo"});
    checks->Value = 2;
    checks->Sel = 1;
    auto* radios =
        d->Make<TRadioButtons>(TRect(21, 4, 40, 7), std::vector<std::string>{"~A~", "~B~", "~C~"});
    radios->Value = 2;
    auto* bar = d->Make<TScrollBar>(TRect(40, 8, 41, 14));
    auto* list = d->Make<TListBox>(TRect(3, 8, 40, 14), 1, bar);
    list->NewList({"alpha", "beta", "gamma"});
    list->FocusItem(2);
    d->Make<TStaticText>(TRect(3, 15, 50, 16), std::string(300, 'x'));
    d->Make<TButton>(TRect(40, 17, 50, 19), "~O~K", cmOK, bfDefault);
    // Moves the current control away from the default so the round trip also checks which child is
    // current.
    d->SelectNext(false);
    return d;
}

template <typename T>
T* Find(TGroup& g) {
    // Gives the first child whose dynamic type is T, or null when there is none.
    return dynamic_cast<T*>(g.FirstThat([](TView* v) { return dynamic_cast<T*>(v) != nullptr; }));
}

TEST_F(DialogRecords, DialogWithEveryControlRoundTrips) {
    auto d = SampleDialog();
    TMemoryStream s;
    s.Put(d.get());
    ASSERT_EQ(s.Status, stOk);
    s.Seek(0);
    auto back = s.GetAs<TDialog>();
    ASSERT_TRUE(back);
    // Loading must consume exactly the bytes that were stored.
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(back->Title, "Every control");
    EXPECT_EQ(back->Flags, d->Flags);
    ASSERT_EQ(back->Count(), d->Count());
    EXPECT_EQ(back->IndexOf(back->Current), d->IndexOf(d->Current));

    auto* input = Find<TInputLine>(*back);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Data, "hello world");
    EXPECT_EQ(input->MaxLen, 40);
    // The links point into the loaded dialog, not into the original one.
    EXPECT_EQ(Find<THistory>(*back)->Link, input);
    EXPECT_EQ(Find<THistory>(*back)->HistoryId, 10);
    EXPECT_EQ(Find<TLabel>(*back)->Link, input);
    EXPECT_EQ(Find<TLabel>(*back)->Text, "~N~ame");

    auto* checks = Find<TCheckBoxes>(*back);
    EXPECT_EQ(checks->Value, 2);
    EXPECT_EQ(checks->Sel, 1);
    EXPECT_EQ(checks->Strings, (std::vector<std::string>{"~O~ne", "~T~wo"}));
    EXPECT_EQ(Find<TRadioButtons>(*back)->Strings.size(), 3u);

    auto* list = Find<TListBox>(*back);
    EXPECT_EQ(list->List, (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(list->Focused, 2);
    EXPECT_EQ(list->Range, 3);
    EXPECT_EQ(list->VScrollBar, Find<TScrollBar>(*back));
    EXPECT_EQ(list->HScrollBar, nullptr);

    EXPECT_EQ(Find<TStaticText>(*back)->Text, std::string(300, 'x'));
    auto* button = Find<TButton>(*back);
    EXPECT_EQ(button->Title, "~O~K");
    EXPECT_EQ(button->Command, cmOK);
    EXPECT_TRUE(button->AmDefault);

    TMemoryStream again;
    again.Put(back.get());
    // Storing the loaded dialog must give byte for byte the same record as the first store.
    EXPECT_EQ(again.Bytes(), s.Bytes());
}

TEST_F(DialogRecords, TruncatedAtEveryOffsetGivesNoObject) {
    auto d = SampleDialog();
    TMemoryStream full;
    full.Put(d.get());
    const Bytes& bytes = full.Bytes();
    // Each prefix shorter than the whole record, including an empty one, must give null and a
    // non-ok status instead of a partial object.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TMemoryStream s(Bytes(bytes.begin(), bytes.begin() + n));
        EXPECT_EQ(s.Get(), nullptr) << n;
        EXPECT_NE(s.Status, stOk) << n;
    }
}

TEST_F(DialogRecords, DamagedCountsAndPositionsAreBounded) {
    // The common view fields that the records below share: origin (0, 0), size (20, 3), cursor (0,
    // 0), then the mode bytes, a 16-bit zero, State 1, Options 0 and EventMask 0.
    const Bytes view{0, 0, 0, 0, 20, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    {
        Bytes cluster{15, 0};  // check boxes claiming 65535 items
        cluster.insert(cluster.end(), view.begin(), view.end());
        // After four zero bytes comes a count of 0xFFFF, yet only one string follows.
        cluster.insert(cluster.end(), {0, 0, 0, 0, 0xFF, 0xFF, 1, 'a'});
        TMemoryStream s(cluster);
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_EQ(s.Status, stReadError);
    }
    {
        Bytes text{17, 0};  // static text whose length runs past the end
        text.insert(text.end(), view.begin(), view.end());
        // A 16-bit length of 65535, with only two bytes of text behind it.
        text.insert(text.end(), {0xFF, 0xFF, 'a', 'b'});
        TMemoryStream s(text);
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_EQ(s.Status, stReadError);
    }
    {
        Bytes input{11, 0};  // positions past the text and a text longer than the maximum
        input.insert(input.end(), view.begin(), view.end());
        // A maximum of 3, four 16-bit positions from 70 to 99, and a text of length 5. The text is
        // cut to "abc", and every position is pulled into 0 to 3 with the selection start no
        // greater than its end.
        input.insert(input.end(), {3, 0, 90, 0, 80, 0, 70, 0, 99, 0, 5, 'a', 'b', 'c', 'd', 'e'});
        TMemoryStream s(input);
        auto line = s.GetAs<TInputLine>();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Data, "abc");
        EXPECT_LE(line->CurPos, 3);
        EXPECT_LE(line->FirstPos, 3);
        EXPECT_LE(line->SelStart, line->SelEnd);
        EXPECT_LE(line->SelEnd, 3);
    }
}

}  // namespace

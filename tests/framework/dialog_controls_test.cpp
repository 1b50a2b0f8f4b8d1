#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "framework/dialogs/list_viewer.h"
#include "framework/history/history_list.h"
#include "framework/views/scroll_bar.h"
#include "tests/framework/dialog_test_support.h"

namespace {

// The find dialog's controls in the order the editor's prompts insert them.
std::unique_ptr<TDialog> MakeFind() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 38, 12), "Find Text");
    d->Options |= ofCentered;
    auto* input = d->Make<TInputLine>(TRect(3, 3, 32, 4), 80);
    d->Make<TLabel>(TRect(2, 2, 15, 3), "~T~ext To Find", input);
    d->Make<THistory>(TRect(32, 3, 35, 4), input, 10);
    d->Make<TCheckBoxes>(TRect(3, 5, 35, 7),
                         std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"});
    d->Make<TButton>(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault);
    d->Make<TButton>(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal);
    d->SelectNext(false);
    return d;
}

using FindRecord = std::array<uint8_t, 83>;

FindRecord MakeRecord(const std::string& text, uint16_t flags) {
    FindRecord r{};
    r[0] = static_cast<uint8_t>(text.size());
    std::memcpy(&r[1], text.data(), text.size());
    r[81] = static_cast<uint8_t>(flags & 0xFF);
    r[82] = static_cast<uint8_t>(flags >> 8);
    return r;
}

TEST_F(DialogTest, RecordIsTheControlsRecordsInInsertionOrder) {
    std::unique_ptr<TDialog> d = MakeFind();
    EXPECT_EQ(d->DataSize(), 83);
    TInputLine line(TRect(0, 0, 10, 1), 80);
    EXPECT_EQ(line.DataSize(), 81);
    TCheckBoxes boxes(TRect(0, 0, 10, 2), {"a", "b"});
    EXPECT_EQ(boxes.DataSize(), 2);
    FindRecord in = MakeRecord("needle", 0xA502);
    d->SetData(std::as_bytes(std::span(in)));
    FindRecord out{};
    out.fill(0xEE);
    d->GetData(std::as_writable_bytes(std::span(out)));
    EXPECT_EQ(out, in);  // the unused tail of the string comes back zero, the word unchanged
}

TEST_F(DialogTest, FindDialogSnapshotAndTypingReplacesTheSelectedText) {
    ClearHistory();
    FindRecord rec = MakeRecord("abc", 0x0002);
    Begin();
    Type("xyz");
    uint16_t result = Run(MakeFind(), rec, [&] {
        std::vector<std::string> s = Screen();
        // Centred on the 60x18 desktop below the menu line: columns 11-48, rows 4-15.
        EXPECT_EQ(Glyphs(s[4], 11, 38), "╔═[■]════════ Find Text ═════════════╗");
        EXPECT_EQ(Glyphs(s[6], 11, 38), "║  Text To Find                      ║");
        EXPECT_EQ(Glyphs(s[7], 11, 38), "║   xyz                         ▐↓▌  ║");
        EXPECT_EQ(Glyphs(s[9], 11, 38), "║   [ ] Case sensitive               ║");
        EXPECT_EQ(Glyphs(s[10], 11, 38), "║   [X] Whole words only             ║");
        EXPECT_EQ(Glyphs(s[13], 11, 38), "║                OK    ▄   Cancel  ▄ ║");
        EXPECT_EQ(Glyphs(s[14], 11, 38), "║              ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀ ║");
        EXPECT_EQ(Glyphs(s[15], 11, 38), "╚════════════════════════════════════╝");
    });
    EXPECT_EQ(result, cmCancel);                // the input ran out
    EXPECT_EQ(rec, MakeRecord("abc", 0x0002));  // cancelled: untouched
}

TEST_F(DialogTest, KeyboardFillsTheRecordAndRecordsHistory) {
    ClearHistory();
    FindRecord rec = MakeRecord("abc", 0x0002);
    Begin();
    Type("xyz");
    Key(kbAltC);   // case box by its hot letter, from the input line: it takes the focus
    Key(kbDown);   // second box
    Key(kbSpace);  // clears whole words
    Key(kbEnter);  // the default button
    EXPECT_EQ(Run(MakeFind(), rec), cmOK);
    EXPECT_EQ(rec, MakeRecord("xyz", 0x0001));
    EXPECT_EQ(HistoryCount(10), 1);
    EXPECT_EQ(HistoryStr(10, 0), "xyz");
}

TEST_F(DialogTest, TabAndShiftTabMoveBetweenSelectableControls) {
    FindRecord rec = MakeRecord("", 0);
    Begin();
    Key(kbTab);       // input line -> check boxes (the label and history button are skipped)
    Key(kbSpace);     // marks "Case sensitive"
    Key(kbTab);       // -> OK
    Key(kbTab);       // -> Cancel
    Key(kbShiftTab);  // back to OK
    Key(kbShiftTab);  // back to the check boxes
    Key(kbShiftTab);  // back to the input line
    Type("q");
    Key(kbTab);
    Key(kbTab);  // OK has the focus: Space presses it
    Key(kbSpace);
    EXPECT_EQ(Run(MakeFind(), rec), cmOK);
    EXPECT_EQ(rec, MakeRecord("q", 0x0001));
}

TEST_F(DialogTest, EscAndCancelButtonAndCloseIconCancel) {
    for (int way = 0; way < 3; ++way) {
        FindRecord rec = MakeRecord("abc", 0);
        Begin();
        Type("changed");
        if (way == 0) Key(kbEsc);
        if (way == 1) Click(40, 13);  // the Cancel button
        if (way == 2) Click(14, 4);   // the close icon
        EXPECT_EQ(Run(MakeFind(), rec), cmCancel) << way;
        EXPECT_EQ(rec, MakeRecord("abc", 0)) << way;
    }
}

TEST_F(DialogTest, MouseOnButtonsAndCheckBoxes) {
    FindRecord rec = MakeRecord("", 0);
    Begin();
    Click(16, 9);   // "Case sensitive"
    Click(27, 13);  // OK
    EXPECT_EQ(Run(MakeFind(), rec), cmOK);
    EXPECT_EQ(rec[81], 0x01);
    // Released off the button: no press, the dialog keeps running until the input runs out.
    Begin();
    Mouse(term::InputKind::MouseDown, 27, 13);
    Mouse(term::InputKind::MouseMove, 27, 7);
    Mouse(term::InputKind::MouseUp, 27, 7, 0);
    EXPECT_EQ(Run(MakeFind(), rec), cmCancel);
}

TEST_F(DialogTest, InputLineEditing) {
    struct Case {
        const char* name;
        std::function<void(DialogTest&)> keys;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"typing replaces the selection", [](DialogTest& t) { t.Type("new"); }, "new"},
        {"End keeps the text",
         [](DialogTest& t) {
             t.Key(kbEnd);
             t.Type("++");
         },
         "hello++"},
        {"Home inserts in front",
         [](DialogTest& t) {
             t.Key(kbHome);
             t.Type(">");
         },
         ">hello"},
        {"Left and Backspace",
         [](DialogTest& t) {
             t.Key(kbEnd);
             t.Key(kbLeft);
             t.Key(kbBack);
         },
         "helo"},
        {"Del at Home",
         [](DialogTest& t) {
             t.Key(kbHome);
             t.Key(kbDel);
         },
         "ello"},
        {"Shift selection replaced",
         [](DialogTest& t) {
             t.Key(kbHome);
             t.Key(kbRight, term::kbLeftShift);
             t.Key(kbRight, term::kbLeftShift);
             t.Type("J");
         },
         "Jllo"},
        {"Backspace deletes the selection", [](DialogTest& t) { t.Key(kbBack); }, ""},
        {"Ctrl+Y clears",
         [](DialogTest& t) {
             t.Key(kbEnd);
             t.Key(kbCtrlY);
         },
         ""},
        // A paste is typed text without its line ends, as far as it fits; a key after it works.
        {"a paste replaces the selection", [](DialogTest& t) { t.Paste("new"); }, "new"},
        {"a paste's line ends dropped", [](DialogTest& t) { t.Paste("a\r\nb\rc\nd"); }, "abcd"},
        {"a paste at the cursor",
         [](DialogTest& t) {
             t.Key(kbEnd);
             t.Paste("++");
         },
         "hello++"},
        {"a paste cut at the maximum",
         [](DialogTest& t) {
             t.Key(kbEnd);
             t.Paste("0123456789");
         },
         "hello01234"},
        {"a pasted tab is text", [](DialogTest& t) { t.Paste("\tx"); }, "\tx"},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 11> rec{5, 'h', 'e', 'l', 'l', 'o'};
        auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "T");
        d->Make<TInputLine>(TRect(2, 2, 12, 3), 10);
        d->Make<TButton>(TRect(2, 3, 12, 5), "O~K~", cmOK, bfDefault);
        d->SelectNext(false);
        Begin();
        c.keys(*this);
        Key(kbEnter);
        EXPECT_EQ(Run(std::move(d), rec), cmOK) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[1]), rec[0]), c.expected) << c.name;
    }
}

TEST_F(DialogTest, InputLineKeepsMaximumAndScrolls) {
    std::array<uint8_t, 13> rec{};
    auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "T");
    d->Make<TInputLine>(TRect(2, 2, 8, 3), 12);
    d->SelectNext(false);
    Begin();
    Type("abcdefghijklmnop");  // four too many
    Key(kbHome);
    Key(kbEnd);
    uint16_t result = Run(std::move(d), rec, [&] {
        std::vector<std::string> s = Screen();
        // Six cells: the left arrow, the last four characters and the cursor cell.
        EXPECT_EQ(Glyphs(s[3], 2, 6), "◄jkl  ");
    });
    EXPECT_EQ(result, cmCancel);
    (void)rec;
}

TEST_F(DialogTest, ALongPasteIntoAnInputLineTakesWhatFits) {
    std::array<uint8_t, 81> rec{};
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 6), "T");
    d->Make<TInputLine>(TRect(2, 2, 32, 3), 80);
    d->Make<TButton>(TRect(2, 3, 12, 5), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    std::string text;
    while (text.size() < 200 * 1024) text += "line of pasted text\n";
    Begin();
    Paste(text);
    Key(kbEnter);
    EXPECT_EQ(Run(std::move(d), rec), cmOK);
    std::string expected;
    while (expected.size() < 80) expected += "line of pasted text";
    expected.resize(80);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[1]), rec[0]), expected);
}

TEST_F(DialogTest, RadioButtonsAndLabelsByLetter) {
    std::array<uint8_t, 4> rec{1, 0, 0, 0};
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "R");
    d->Make<TRadioButtons>(TRect(2, 2, 20, 5),
                           std::vector<std::string>{"~O~ne", "~T~wo", "T~h~ree"});
    d->Make<TCheckBoxes>(TRect(2, 6, 20, 7), std::vector<std::string>{"~B~ox"});
    d->Make<TButton>(TRect(20, 7, 28, 9), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    Begin();
    Key(kbDown);  // the radio buttons have the focus: moving marks
    Key(kbAltB);  // the box, from anywhere
    Key(kbEnter);
    EXPECT_EQ(Run(std::move(d), rec), cmOK);
    EXPECT_EQ(rec, (std::array<uint8_t, 4>{2, 0, 1, 0}));
}

// A list box in a dialog with a scroll bar, and static text with a centred line.
TEST_F(DialogTest, ListBoxAndStaticTextSnapshot) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 12), "L");
    d->Make<TStaticText>(TRect(2, 1, 28, 3),
                         "\x03"
                         "Centred\rleft");
    auto* bar = d->Make<TScrollBar>(TRect(20, 4, 21, 8));
    auto* list = d->Make<TListBox>(TRect(2, 4, 20, 8), 1, bar);
    d->Make<TButton>(TRect(22, 9, 29, 11), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    std::vector<std::string> items = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
    TListBoxRec rec{&items, 0};
    Begin();
    Key(kbDown);
    Key(kbPgDn);  // four down, the last one at the bottom
    uint16_t result = Run(std::move(d), rec, [&] {
        std::vector<std::string> s = Screen();
        int x = 0, y = 1;
        EXPECT_EQ(Glyphs(s[y + 1], x + 2, 26), "         Centred          ");
        EXPECT_EQ(Glyphs(s[y + 2], x + 2, 26), "left                      ");
        EXPECT_EQ(Glyphs(s[y + 4], x + 2, 19), " gamma            ▲");
        EXPECT_EQ(Glyphs(s[y + 7], x + 2, 19), " zeta             ▼");
    });
    EXPECT_EQ(result, cmCancel);
    (void)list;
}

TEST_F(DialogTest, ListBoxRecordGivesTheFocusedItem) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 12), "L");
    auto* bar = d->Make<TScrollBar>(TRect(20, 4, 21, 8));
    d->Make<TListBox>(TRect(2, 4, 20, 8), 1, bar);
    d->Make<TButton>(TRect(22, 9, 29, 11), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    std::vector<std::string> items = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
    TListBoxRec rec{&items, 2};
    Begin();
    Key(kbDown);
    Click(4, 6);  // the list starts on screen row 5: row 6 shows "beta"
    Key(kbEnter);
    EXPECT_EQ(Run(std::move(d), rec), cmOK);
    EXPECT_EQ(rec.Selection, 1);
}

TEST_F(DialogTest, TheWheelScrollsAListBoxWithoutMovingItsFocus) {
    // The dialog stays on the desktop, not modal: each turn of the wheel is handled in turn.
    auto* d = TProgram::Desktop->Make<TDialog>(TRect(0, 0, 30, 12), "L");
    auto* bar = d->Make<TScrollBar>(TRect(20, 4, 21, 8));
    auto* list = d->Make<TListBox>(TRect(2, 4, 20, 8), 1, bar);
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i) items.push_back("item " + std::to_string(i));
    list->NewList(items);
    list->FocusItem(1);
    struct Step {
        uint16_t direction;
        int top;
    };
    // Four rows of twelve items: the first shown goes 0, 3, 6, 8 (the last page), then back.
    const Step steps[] = {{kWheelDown, 3}, {kWheelDown, 6}, {kWheelDown, 8}, {kWheelDown, 8},
                          {kWheelUp, 5},   {kWheelUp, 2},   {kWheelUp, 0}};
    for (const Step& s : steps) {
        terminal.PushWheel(5, 6, s.direction);  // the list's rows are screen rows 5-8
        app->PumpEvents();
        EXPECT_EQ(list->TopItem, s.top);
        EXPECT_EQ(list->Focused, 1);
        EXPECT_EQ(Glyphs(Screen()[5], 3, 6), "item " + std::to_string(s.top)) << s.top;
    }
    // A key brings the focused item back into view.
    list->TopItem = 8;
    terminal.PushKey(kbDown);
    app->PumpEvents();
    EXPECT_EQ(list->Focused, 2);
    EXPECT_EQ(list->TopItem, 2);
}

// Counts the broadcasts of one command that reach the dialog and who sent them.
class BroadcastLog : public TDialog {
  public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && event.Message.Command == 100) {
            Senders.push_back(static_cast<TButton*>(event.Message.InfoPtr)->Title);
        }
        TDialog::HandleEvent(event);
    }
    std::vector<std::string> Senders;
};

TEST_F(DialogTest, DisabledButtonsDoNothingAndLabelsFocusTheirControl) {
    TView::DisableCommand(cmNo);
    std::array<uint8_t, 21> rec{};
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "B");
    auto* input = d->Make<TInputLine>(TRect(12, 2, 30, 3), 20);
    d->Make<TLabel>(TRect(2, 2, 11, 3), "~L~abel", input);
    d->Make<TButton>(TRect(10, 4, 20, 6), "~N~o", cmNo, bfNormal);
    d->Make<TButton>(TRect(22, 4, 32, 6), "O~K~", cmOK, bfDefault);
    d->SelectNext(true);  // away from the input line
    Begin();
    Click(12, 5);  // the disabled No button: nothing (it would end the dialog with cmNo)
    Key(kbAltN);   // nor by its letter
    Key(kbAltL);   // the label focuses the input line
    Type("typed");
    Key(kbEnter);
    EXPECT_EQ(Run(std::move(d), rec), cmOK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[1]), rec[0]), "typed");
}

TEST_F(DialogTest, BroadcastButtonTellsTheDialogWhoPressed) {
    auto d = std::make_unique<BroadcastLog>(TRect(0, 0, 40, 12), "B");
    d->Make<TButton>(TRect(2, 4, 8, 6), "7", 100, bfBroadcast);
    d->Make<TButton>(TRect(22, 4, 32, 6), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    std::vector<std::string> senders;
    Begin();
    Click(3, 5);
    Click(3, 5);
    BroadcastLog* log = d.get();
    Run(std::move(d), {}, [&] { senders = log->Senders; });
    EXPECT_EQ(senders, (std::vector<std::string>{"7", "7"}));
}

TEST_F(DialogTest, InputLineMouseSelection) {
    std::array<uint8_t, 21> rec{11, 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "M");
    d->Make<TInputLine>(TRect(2, 2, 22, 3), 20);
    d->Make<TButton>(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    Begin();
    // The line's text starts at screen column 3 of row 3: drag over "world" and replace it.
    Mouse(term::InputKind::MouseDown, 9, 3);
    Mouse(term::InputKind::MouseMove, 12, 3);
    Mouse(term::InputKind::MouseMove, 14, 3);
    Mouse(term::InputKind::MouseUp, 14, 3, 0);
    Type("there");
    // A click places the cursor without selecting.
    Click(3, 3);
    Type(">");
    Key(kbEnter);
    EXPECT_EQ(Run(std::move(d), rec), cmOK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[1]), rec[0]), ">hello there");
}

}  // namespace

namespace {

// One dialog with every kind of control, drawn as a whole.
TEST_F(DialogTest, SnapshotOfADialogWithEveryControl) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 56, 16), "Every control");
    d->Options |= ofCentered;
    d->Make<TStaticText>(TRect(2, 1, 54, 2),
                         "\x03"
                         "Static text, centred");
    auto* input = d->Make<TInputLine>(TRect(10, 3, 30, 4), 40);
    d->Make<TLabel>(TRect(2, 3, 9, 4), "~N~ame", input);
    d->Make<THistory>(TRect(30, 3, 33, 4), input, 3);
    d->Make<TCheckBoxes>(TRect(3, 5, 25, 7), std::vector<std::string>{"~O~ne", "~T~wo"});
    d->Make<TRadioButtons>(TRect(27, 5, 53, 7),
                           std::vector<std::string>{"~L~eft", "~R~ight", "~U~p", "~D~own"});
    auto* bar = d->Make<TScrollBar>(TRect(24, 8, 25, 12));
    d->Make<TListBox>(TRect(3, 8, 24, 12), 1, bar);
    d->Make<TButton>(TRect(30, 12, 40, 14), "O~K~", cmOK, bfDefault);
    d->Make<TButton>(TRect(42, 12, 52, 14), "Cancel", cmCancel, bfNormal);
    d->SelectNext(false);
    std::vector<std::string> items = {"first", "second", "third", "fourth", "fifth"};
    // The record, packed: input line (41 bytes), check boxes (2), radio buttons (2), list box.
    std::vector<uint8_t> rec(41 + 2 + 2 + sizeof(TListBoxRec));
    ASSERT_EQ(d->DataSize(), rec.size());
    std::memcpy(&rec[0], "\x05hello", 6);
    rec[41] = 2;
    rec[43] = 3;
    TListBoxRec list{&items, 1};
    std::memcpy(&rec[45], &list, sizeof list);
    std::vector<std::string> s;
    std::vector<std::string> attrs;
    Begin();
    Run(std::move(d), std::as_writable_bytes(std::span(rec)), [&] {
        s = Screen();
        for (int y = 0; y < 20; ++y) attrs.push_back(terminal.RowAttrs(y));
    });
    ASSERT_EQ(s.size(), 20u);
    const std::vector<std::string> expected = {
        "╔═[■]═══════════════ Every control ════════════════════╗",
        "║                 Static text, centred                 ║",
        "║                                                      ║",
        "║  Name    hello              ▐↓▌                      ║",
        "║                                                      ║",
        "║   [ ] One                 ( ) Left   ( ) Up          ║",
        "║   [X] Two                 ( ) Right  (•) Down        ║",
        "║                                                      ║",
        "║   first               ▲                              ║",
        "║   second              ■                              ║",
        "║   third               ▒                              ║",
        "║   fourth              ▼                              ║",
        "║                                OK    ▄   Cancel  ▄   ║",
        "║                              ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ║",
        "║                                                      ║",
        "╚══════════════════════════════════════════════════════╝",
    };
    for (size_t y = 0; y < expected.size(); ++y) {
        EXPECT_EQ(Glyphs(s[y + 2], 2, 56), expected[y]) << "row " << y;
    }
    // The grey dialog palette: static text black on grey, the default button's text bright cyan
    // on green, a normal button's black on green.
    ASSERT_EQ(attrs.size(), 20u);
    auto attr = [&](int x, int y) { return attrs[static_cast<size_t>(y)].substr(x * 3, 2); };
    EXPECT_EQ(attr(2 + 20, 3), "70");
    EXPECT_EQ(attr(2 + 33, 14), "2B");
    EXPECT_EQ(attr(2 + 45, 14), "20");
}

}  // namespace

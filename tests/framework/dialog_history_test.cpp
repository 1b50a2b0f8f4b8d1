#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "framework/dialogs/message_box.h"
#include "framework/history/history_list.h"
#include "tests/framework/dialog_test_support.h"
#include "tests/support/terminal_user.h"

namespace {

// An input line with its history button, list 7.
std::unique_ptr<TDialog> MakeNameDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 12), "N");
    auto* input = d->Make<TInputLine>(TRect(2, 2, 20, 3), 20);
    d->Make<THistory>(TRect(20, 2, 23, 3), input, 7);
    d->Make<TButton>(TRect(2, 9, 12, 11), "O~K~", cmOK, bfDefault);
    d->SelectNext(false);
    return d;
}

std::string Text(const std::array<uint8_t, 21>& rec) {
    return std::string(reinterpret_cast<const char*>(&rec[1]), rec[0]);
}

TEST_F(DialogTest, HistoryDropDownOffersEntriesNewestFirst) {
    ClearHistory();
    HistoryAdd(7, "first");
    HistoryAdd(7, "second");
    HistoryAdd(8, "other list");
    std::array<uint8_t, 21> rec{};
    Begin();
    Key(kbDown);  // opens the list from the input line
    uint16_t result = Run(MakeNameDialog(), rec, [&] {
        std::vector<std::string> s = Screen();
        // Over the input line (screen row 3) and below it, framed, the entries newest first.
        EXPECT_EQ(Glyphs(s[2], 2, 21), "╔═[■]═══════════════╗");
        EXPECT_EQ(Glyphs(s[3], 2, 21), "║ second            ▲");
        EXPECT_EQ(Glyphs(s[4], 2, 20), "║ first             ");
        EXPECT_EQ(s[5].find("other list"), std::string::npos);
    });
    EXPECT_EQ(result, cmCancel);

    // Choose the older entry with the keyboard; the dialog gives it back and records it newest.
    Begin();
    Key(kbDown);
    Key(kbDown);
    Key(kbEnter);  // chooses in the list
    Key(kbEnter);  // OK
    EXPECT_EQ(Run(MakeNameDialog(), rec), cmOK);
    EXPECT_EQ(Text(rec), "first");
    EXPECT_EQ(HistoryStr(7, 0), "first");
    EXPECT_EQ(HistoryCount(7), 2);

    // Esc in the list leaves the line alone; a click on the button opens it too.
    rec = {3, 'a', 'b', 'c'};
    Begin();
    Click(21, 3);
    Key(kbEsc);
    Key(kbEnter);
    EXPECT_EQ(Run(MakeNameDialog(), rec), cmOK);
    EXPECT_EQ(Text(rec), "abc");
    EXPECT_EQ(HistoryStr(7, 0), "abc");  // recorded when the list opened and on OK

    // A press outside the list closes it too.
    rec = {3, 'd', 'e', 'f'};
    Begin();
    Click(21, 3);
    Click(26, 8);
    Key(kbEnter);
    EXPECT_EQ(Run(MakeNameDialog(), rec), cmOK);
    EXPECT_EQ(Text(rec), "def");
}

TEST_F(DialogTest, HistoryListsAreSharedByNumber) {
    ClearHistory();
    std::array<uint8_t, 21> rec{};
    Begin();
    Type("typed once");
    Key(kbEnter);
    EXPECT_EQ(Run(MakeNameDialog(), rec), cmOK);
    // Another dialog naming list 7 offers it.
    rec = {};
    Begin();
    Key(kbDown);
    Key(kbEnter);
    Key(kbEnter);
    EXPECT_EQ(Run(MakeNameDialog(), rec), cmOK);
    EXPECT_EQ(Text(rec), "typed once");
}

TEST_F(DialogTest, MessageBoxTitlesButtonsAndAnswers) {
    struct Case {
        uint16_t flags;
        std::vector<uint16_t> keys;
        uint16_t answer;
        const char* title;
        const char* buttons;
    };
    const std::vector<Case> cases = {
        {mfError | mfOKButton, {kbEnter}, cmOK, "Error", "OK"},
        {mfInformation | mfYesNoCancel, {'n'}, cmNo, "Information", "Yes No Cancel"},
        {mfInformation | mfYesNoCancel, {kbEnter}, cmYes, "Information", "Yes No Cancel"},
        {mfConfirmation | mfYesButton | mfNoButton, {kbEsc}, cmCancel, "Confirm", "Yes No"},
        {mfWarning | mfOKCancel, {kbAltK}, cmOK, "Warning", "OK Cancel"},
    };
    EXPECT_EQ(mfError | mfOKButton, 0x0401);
    EXPECT_EQ(mfInformation | mfYesNoCancel, 0x0B02);
    for (const Case& c : cases) {
        uint16_t answer = 0;
        std::vector<std::string> seen;
        int rounds = 0;
        app->Make<Runner>(
            [&] { answer = MessageBox("%s has been modified. Save?", {"NOTES.TXT"}, c.flags); });
        Key(kbF12);
        TerminalUser user(terminal, [&] {
            if (seen.empty()) seen = Screen();
            if (rounds++ > 0) return false;
            for (uint16_t k : c.keys) Key(k);
            return true;
        });
        app->PumpEvents();
        EXPECT_EQ(answer, c.answer) << c.title;
        // Centred 40x9 on the 60x18 desktop: screen rows 5-13, columns 10-49.
        ASSERT_EQ(seen.size(), 20u);
        EXPECT_NE(seen[5].find(c.title), std::string::npos) << c.title;
        EXPECT_NE(seen[7].find("NOTES.TXT has been modified. Save?"), std::string::npos);
        std::string row = seen[11];
        std::string words;
        for (const char* b : {"Yes", "No", "OK", "Cancel"}) {
            if (row.find(std::string(" ") + b + " ") != std::string::npos) {
                words += (words.empty() ? "" : " ") + std::string(b);
            }
        }
        EXPECT_EQ(words, c.buttons) << c.title;
    }
}

TEST_F(DialogTest, MessageBoxRectUsesTheGivenRectangle) {
    uint16_t answer = 0;
    std::vector<std::string> seen;
    app->Make<Runner>([&] {
        answer = MessageBoxRect(TRect(10, 11, 50, 18), "Replace This Occurence?", {},
                                mfYesNoCancel | mfInformation);
    });
    Key(kbF12);
    TerminalUser user(terminal, [&] {
        if (!seen.empty()) return false;
        seen = Screen();
        Key('y');
        return true;
    });
    app->PumpEvents();
    EXPECT_EQ(answer, cmYes);
    ASSERT_EQ(seen.size(), 20u);
    EXPECT_EQ(Glyphs(seen[12], 10, 1), "╔");  // desktop row 11 is screen row 12
    EXPECT_EQ(Glyphs(seen[18], 49, 1), "╝");
    EXPECT_NE(seen[14].find("Replace This Occurence?"), std::string::npos);
}

}  // namespace

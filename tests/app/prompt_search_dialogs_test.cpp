/*
 * Tests the Find and Replace dialogs, mostly through PromptTest's Prompt, which runs the editor
 * prompt modally and runs one scripted step each time it waits for input. The first tests check
 * the bare dialogs' focus and data-record size. The others compare whole screens against the
 * designed layouts and round-trip FindRequest and ReplaceRequest records. An accepted dialog
 * writes back the typed texts and checkbox flags but keeps flag bits that no checkbox shows, and a
 * cancelled one leaves the record byte for byte as it was. The last test follows the find-text
 * history that both dialogs share.
 */
#include <cstring>

#include "app/search_dialogs.h"
#include "editor/editor_defs.h"
#include "editor/search.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/history/history_list.h"
#include "tests/app/prompt_test_support.h"

namespace {

// Builds a run of the desktop's background glyph, one per cell, to pad a dialog row out to the
// full 80-column screen width.
std::string Background(int cells) {
    std::string text;
    for (int i = 0; i < cells; ++i) text += "\u2592";
    return text;
}

FindRequest MakeFind(std::string_view pattern, uint16_t flags) {
    FindRequest request{};
    request.Pattern.Set(pattern);
    request.SearchFlags.Set(flags);
    return request;
}

ReplaceRequest MakeReplace(std::string_view pattern, std::string_view replacement, uint16_t flags) {
    ReplaceRequest request{};
    request.Pattern.Set(pattern);
    request.Replacement.Set(replacement);
    request.SearchFlags.Set(flags);
    return request;
}

TEST(SearchDialogs, FocusStartsOnTheFirstInputLine) {
    // Both dialog factories must leave focus on an input line at column 3, row 3, one row high,
    // whose width equals its Size.x and which takes at most 80 characters.
    for (auto make : {MakeFindDialog, MakeReplaceDialog}) {
        std::unique_ptr<TDialog> dialog = make();
        auto* line = dynamic_cast<TInputLine*>(dialog->Current);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetBounds(), TRect(3, 3, line->Size.x + 3, 4));
        EXPECT_EQ(line->MaxLen, 80);
    }
}

TEST(SearchDialogs, DataRecordsAreTheEditorsRequests) {
    // The data record has exactly the size of the editor's request structure, which is why the
    // cancel tests below can compare the whole structure with memcmp.
    EXPECT_EQ(MakeFindDialog()->DataSize(), sizeof(FindRequest));
    EXPECT_EQ(MakeReplaceDialog()->DataSize(), sizeof(ReplaceRequest));
}

TEST_F(PromptTest, FindDialogLooksAsDesigned) {
    FindRequest request = MakeFind("needle", eoWholeWords);
    std::vector<std::string> seen;
    // The only step captures the screen; with no steps left, Prompt cancels, so the answer is
    // cmCancel.
    EXPECT_EQ(Prompt(epFind, &request, {[&] { seen = Screen(); }}), cmCancel);
    ASSERT_EQ(seen.size(), 25u);
    // 38x12, centred on the 80x23 desktop: columns 21-58, screen lines 6-17.
    const std::vector<std::string> expected = {
        "╔═[■]════════ Find Text ═════════════╗", "║                                    ║",
        "║  Text To Find                      ║", "║   needle                      ▐↓▌  ║",
        "║                                    ║", "║   [ ] Case sensitive               ║",
        "║   [X] Whole words only             ║", "║                                    ║",
        "║                                    ║", "║                OK    ▄   Cancel  ▄ ║",
        "║              ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀ ║", "╚════════════════════════════════════╝",
    };
    // Row 6 + i on screen holds dialog row i, padded by 21 background cells on each side: 21 + 38
    // + 21 = 80.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[6 + i], Background(21) + expected[i] + Background(21)) << 6 + i;
    }
}

TEST_F(PromptTest, FindRecordRoundTripKeepsTheHiddenBits) {
    struct Case {
        uint16_t flagsIn;
        std::vector<uint16_t> keys;
        uint16_t flagsOut;
    };
    // In each case Alt+W and Alt+C toggle the two checkboxes, and only the bits they show may
    // change. In the first case only eoWholeWords is set, so Alt+W clears it and the result is 0.
    // The last case presses nothing, and every other bit must come back unchanged.
    const Case cases[] = {
        {eoWholeWords, {kbAltW}, 0x0000},   {0x0106, {kbAltW}, 0x0104}, {0x0106, {kbAltC}, 0x0107},
        {0x0114, {kbAltC, kbAltW}, 0x0117}, {0xFFFC, {}, 0xFFFC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flagsIn);
        FindRequest request = MakeFind("old", c.flagsIn);
        const uint16_t answer =
            Prompt(epFind, &request, {[&] {
                       EXPECT_TRUE(Shows("old"));
                       // The checkboxes must open showing the incoming flag bits.
                       EXPECT_EQ(Shows("[X] Case sensitive"), (c.flagsIn & eoCaseSensitive) != 0);
                       EXPECT_EQ(Shows("[X] Whole words only"), (c.flagsIn & eoWholeWords) != 0);
                       // The typed text is expected to replace the old pattern rather than append
                       // to it.
                       Type("new text");
                       for (uint16_t key : c.keys) Press(key);
                       Press(kbEnter);
                   }});
        EXPECT_EQ(answer, cmOK);
        EXPECT_EQ(request.Pattern.Get(), "new text");
        EXPECT_EQ(request.SearchFlags.Get(), c.flagsOut);
    }
}

TEST_F(PromptTest, CancelledFindLeavesTheRecordUntouched) {
    // Two ways to cancel: Esc, or a key of 0, which presses nothing and lets Prompt cancel once
    // the steps run out.
    for (uint16_t cancelKey : {kbEsc, uint16_t(0)}) {
        FindRequest request = MakeFind("keep", 0x0106);
        const FindRequest before = request;
        const uint16_t answer = Prompt(epFind, &request, {[&] {
                                           Type("changed");
                                           Press(kbAltW);
                                           Press(kbAltC);
                                           if (cancelKey) Press(cancelKey);
                                       }});
        EXPECT_EQ(answer, cmCancel);
        // Both the edited text and the toggled boxes must be discarded, so the whole record is
        // compared bytewise.
        EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0);
    }
}

// From the input line, three Tabs carry focus to the Cancel button, and Space presses it.
TEST_F(PromptTest, CancelButtonOfTheFindDialog) {
    FindRequest request = MakeFind("keep", 0);
    const FindRequest before = request;
    EXPECT_EQ(Prompt(epFind, &request, {[&] {
                         Press(kbTab);
                         Press(kbTab);
                         Press(kbTab);
                         Press(kbSpace);
                     }}),
              cmCancel);
    EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0);
}

TEST_F(PromptTest, ReplaceRecordRoundTripKeepsTheHiddenBits) {
    // eoBackups and eoReplacing have no checkbox in this dialog, so they must survive the round
    // trip unchanged.
    ReplaceRequest request = MakeReplace("from", "to", eoBackups | eoPromptReplace | eoReplacing);
    const uint16_t answer = Prompt(epReplace, &request, {[&] {
                                       EXPECT_TRUE(Shows(" Search And Replace Text "));
                                       EXPECT_TRUE(Shows("from"));
                                       EXPECT_TRUE(Shows(" to "));
                                       EXPECT_TRUE(Shows("[ ] Case sensitive"));
                                       EXPECT_TRUE(Shows("[ ] Whole words only"));
                                       EXPECT_TRUE(Shows("[X] Prompt on replace"));
                                       EXPECT_TRUE(Shows("[ ] Replace all"));
                                       Type("alpha");
                                       // Alt+N moves focus to the New Text line; Alt+P then clears
                                       // prompt-on-replace and Alt+R sets replace-all.
                                       Press(kbAltN);
                                       Type("beta");
                                       Press(kbAltP);
                                       Press(kbAltR);
                                       Press(kbEnter);
                                   }});
    EXPECT_EQ(answer, cmOK);
    EXPECT_EQ(request.Pattern.Get(), "alpha");
    EXPECT_EQ(request.Replacement.Get(), "beta");
    EXPECT_EQ(request.SearchFlags.Get(), eoBackups | eoReplaceAll | eoReplacing);

    // A second, cancelled prompt must leave the record exactly as the first round trip wrote it.
    const ReplaceRequest before = request;
    EXPECT_EQ(Prompt(epReplace, &request, {[&] {
                         Type("gamma");
                         Press(kbAltR);
                         Press(kbEsc);
                     }}),
              cmCancel);
    EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0);
}

// The two dialogs share history list 10 for the text to find; the new text has list 11.
TEST_F(PromptTest, TextToFindIsSharedBetweenTheDialogsHistory) {
    // The history starts empty, so the counts checked at the end come only from this test's
    // entries.
    ClearHistory();
    FindRequest find = MakeFind("", 0);
    ASSERT_EQ(Prompt(epFind, &find, {[&] {
                         Type("alpha");
                         Press(kbEnter);
                     }}),
              cmOK);

    // The Replace dialog offers it: Down opens the list, Enter takes the entry.
    ReplaceRequest replace = MakeReplace("", "", 0);
    // Opening the history list waits for input again, so each stage is its own step. Down opens
    // the list, the next step picks alpha from it, and the last step fills in New Text and accepts
    // the dialog.
    ASSERT_EQ(Prompt(epReplace, &replace,
                     {[&] { Press(kbDown); },
                      [&] {
                          EXPECT_TRUE(Shows("alpha"));
                          Press(kbEnter);
                      },
                      [&] {
                          Press(kbAltN);
                          Type("beta");
                          Press(kbEnter);
                      }}),
              cmOK);
    EXPECT_EQ(replace.Pattern.Get(), "alpha");
    EXPECT_EQ(replace.Replacement.Get(), "beta");

    // And the reverse: the Find dialog offers what the Replace dialog was given to find.
    replace = MakeReplace("", "", 0);
    ASSERT_EQ(Prompt(epReplace, &replace, {[&] {
                         Type("gamma");
                         Press(kbEnter);
                     }}),
              cmOK);
    find = MakeFind("", 0);
    ASSERT_EQ(Prompt(epFind, &find,
                     {[&] { Press(kbDown); },
                      [&] {
                          EXPECT_TRUE(Shows("gamma"));
                          EXPECT_TRUE(Shows("alpha"));
                          // The replacement text lives in its own list, so it must not appear in
                          // the find history.
                          EXPECT_FALSE(Shows("beta"));
                          Press(kbEnter);
                      },
                      [&] { Press(kbEnter); }}),
              cmOK);
    EXPECT_EQ(find.Pattern.Get(), "gamma");
    // The find text was accepted four times (alpha twice, gamma twice), yet the list is expected
    // to hold 2 entries, so a repeated entry is not added again.
    EXPECT_EQ(HistoryCount(hlFindText), 2);
    EXPECT_EQ(HistoryStr(hlReplaceText, 0), "beta");
    EXPECT_EQ(HistoryCount(hlReplaceText), 1);
}

TEST_F(PromptTest, ReplaceDialogLooksAsDesigned) {
    ReplaceRequest request = MakeReplace("needle", "thread", eoPromptReplace | eoBackups);
    std::vector<std::string> seen;
    // The single step only captures the screen, so Prompt cancels afterwards.
    EXPECT_EQ(Prompt(epReplace, &request, {[&] { seen = Screen(); }}), cmCancel);
    ASSERT_EQ(seen.size(), 25u);
    // 40x16, centred on the 80x23 desktop: columns 20-59, screen lines 4-19.
    const std::vector<std::string> expected = {
        "╔═[■]══ Search And Replace Text ═══════╗", "║                                      ║",
        "║  Text To Find                        ║", "║   needle                        ▐↓▌  ║",
        "║                                      ║", "║  New Text                            ║",
        "║   thread                        ▐↓▌  ║", "║                                      ║",
        "║   [ ] Case sensitive                 ║", "║   [ ] Whole words only               ║",
        "║   [X] Prompt on replace              ║", "║   [ ] Replace all                    ║",
        "║                                      ║", "║                   OK    ▄  Cancel  ▄ ║",
        "║                 ▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀ ║", "╚══════════════════════════════════════╝",
    };
    // Row 4 + i holds dialog row i between 20 background cells on each side: 20 + 40 + 20 = 80.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[4 + i], Background(20) + expected[i] + Background(20)) << 4 + i;
    }
}

}  // namespace

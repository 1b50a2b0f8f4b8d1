// Find, replace and repeat: the block scans, whole words, the replace loop with scripted answers
// to the prompt hook, and the records handed to the find and replace dialogs.
#include "editor/search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor/editor_test_util.h"
#include "tests/editor/scripted_prompt.h"

using editor_test::MakeEditor;
using editor_test::ScriptedPrompt;
using editor_test::TextOf;

namespace {

class SearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SearchText.clear();
        ReplaceText.clear();
        EditorOptions = eoBackups | eoPromptReplace;
    }
    void TearDown() override { SetUp(); }
};

TEST(SearchOptions, ARunStartsWithBackupsAndPrompting) {
    // Checked in a fresh run of this program (the "threadsafe" style re-executes it), so no
    // fixture or earlier test can have set the value: the program's own start value is seen.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(EditorOptions == 0x0104 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

struct ScanCase {
    std::string block;
    std::string pattern;
    uint16_t exact;
    uint16_t ignoreCase;
};

TEST_F(SearchTest, BlockScans) {
    const std::vector<ScanCase> cases = {
        {"bbaa", "ba", 1, 1},  // a failed candidate does not skip the next start
        {"xyab", "xab", 0xFFFF, 0xFFFF},
        {"abc", "", 0xFFFF, 0xFFFF},  // an empty pattern finds nothing
        {"", "a", 0xFFFF, 0xFFFF},
        {"ab", "abc", 0xFFFF, 0xFFFF},  // longer than the block
        {"xxABC", "abc", 0xFFFF, 2},
        {"aBc", "AbC", 0xFFFF, 0},
        {"abab", "bab", 1, 1},
        {"tail", "il", 2, 2},              // a match ending at the block's last byte
        {"\x90", "\x82", 0xFFFF, 0xFFFF},  // accented capital and small letters differ
        {"\x82", "\x82", 0, 0},
        {"[@`{", "{", 3, 3},  // codes around the letters are not folded
        {"@", "`", 0xFFFF, 0xFFFF},
        {std::string("a\0b", 3), std::string("\0b", 2), 1, 1},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE("block \"" + c.block + "\", pattern \"" + c.pattern + "\"");
        const auto size = static_cast<uint16_t>(c.block.size());
        EXPECT_EQ(ScanExact(c.block.data(), size, c.pattern), c.exact);
        EXPECT_EQ(ScanIgnoreCase(c.block.data(), size, c.pattern), c.ignoreCase);
    }
}

struct FindCase {
    std::string text;
    uint16_t cursor;
    std::string pattern;
    uint16_t options;
    bool found;
    uint16_t start;
    uint16_t end;
};

TEST_F(SearchTest, SearchForSelectsTheMatch) {
    const uint16_t ww = eoWholeWords;
    const std::vector<FindCase> cases = {
        {"bbaa", 0, "ba", 0, true, 1, 3},
        {"xyab", 0, "xab", 0, false, 0, 0},
        {"some text", 0, "", 0, false, 0, 0},
        {"some text", 0, "", eoCaseSensitive, false, 0, 0},
        {"x ABC", 0, "abc", 0, true, 2, 5},
        {"x ABC aBc", 0, "abc", eoCaseSensitive, false, 0, 0},
        {"concat cats", 0, "cat", ww, false, 0, 0},
        {"concat cat.", 0, "cat", ww, true, 7, 10},  // rejected ones do not stop the search
        {"(cat)", 0, "cat", ww, true, 1, 4},
        {"cat is here", 0, "cat", ww, true, 0, 3},
        {"here is cat", 0, "cat", ww, true, 8, 11},
        {"cat_ cat", 0, "cat", ww, true, 5, 8},  // the underscore is a word character
        {"cat\r\ncat", 1, "cat", ww, true, 5, 8},
        {"abcabc", 1, "abc", 0, true, 3, 6},  // the occurrence the cursor is inside is skipped
        {"abcabc", 3, "abc", 0, true, 3, 6},  // a match may start at the cursor
        {"abc", 3, "abc", 0, false, 0, 0},    // no wrap-around
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\", pattern \"" + c.pattern + "\"");
        auto e = MakeEditor(c.text);
        e->SelectRange(c.cursor, c.cursor, false);
        ASSERT_EQ(e->SearchFor(c.pattern, c.options), c.found);
        if (c.found) {
            EXPECT_EQ(e->MarkStart, c.start);
            EXPECT_EQ(e->MarkEnd, c.end);
            EXPECT_EQ(e->CursorOfs, c.end);  // the cursor ends at the match's end
        } else {
            EXPECT_EQ(e->MarkStart, c.cursor);  // nothing moved
            EXPECT_EQ(e->CursorOfs, c.cursor);
        }
        EXPECT_TRUE(editor_test::Invariants(*e));
    }
}

TEST_F(SearchTest, FindReportsNotFoundButReplaceAllEndsSilently) {
    auto e = MakeEditor("nothing here");
    SearchText = "zzz";
    {
        ScriptedPrompt prompt;
        EditorOptions = eoBackups;  // a plain find
        e->RunSearchReplace();
        EXPECT_EQ(prompt.kinds, std::vector<uint16_t>{epNotFound});
    }
    for (const std::string& pattern : {std::string("zzz"), std::string()}) {
        ScriptedPrompt prompt;
        SearchText = pattern;
        EditorOptions = eoReplacing | eoReplaceAll;
        e->RunSearchReplace();
        EXPECT_TRUE(prompt.kinds.empty());
        EXPECT_EQ(TextOf(*e), "nothing here");
    }
}

TEST_F(SearchTest, ReplaceAllSkipsOverEachReplacement) {
    ScriptedPrompt prompt;
    auto e = MakeEditor("aaa");
    SearchText = "a";
    ReplaceText = "aa";
    EditorOptions = eoReplacing | eoReplaceAll;
    e->RunSearchReplace();
    EXPECT_EQ(TextOf(*e), "aaaaaa");
    EXPECT_TRUE(prompt.kinds.empty());
    EXPECT_TRUE(editor_test::Invariants(*e));
}

// Every occurrence of pattern replaced from left to right, the search going on after each
// replacement; letters a-z and A-Z equal when ignoreCase. Sets end to the offset after the last
// replacement (unchanged when there is none).
std::string ReplacedAll(const std::string& text, const std::string& pattern,
                        const std::string& replacement, bool ignoreCase, size_t& end) {
    auto fold = [&](char c) {
        return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    std::string out;
    size_t i = 0;
    while (i + pattern.size() <= text.size()) {
        size_t k = 0;
        while (k < pattern.size() && fold(text[i + k]) == fold(pattern[k])) ++k;
        if (k == pattern.size()) {
            out += replacement;
            i += pattern.size();
            end = out.size();
        } else {
            out += text[i++];
        }
    }
    return out + text.substr(i);
}

// Replace-all along long lines gives the text that replacing every occurrence in a string gives,
// and leaves the cursor, with its line and column, after the last replacement.
TEST_F(SearchTest, ReplaceAllOnLongLinesGivesTheSameText) {
    std::string mixed;
    for (int i = 0; i < 20000; ++i) mixed += "aXa\tb"[i % 5];
    struct Case {
        const char* name;
        std::string text, pattern, replacement;
        uint16_t options;
    };
    const Case cases[] = {
        {"one line of a by b", std::string(60000, 'a'), "a", "b", 0},
        {"growing, with tabs", mixed, "a", "xy", eoCaseSensitive},
        {"deleting across line breaks", mixed + "\r\n" + mixed + "\rA", "A", "", 0},
        {"a tab and its neighbours by a tab", mixed, "a\tB", "\t", 0},
        {"by line breaks", mixed, "X", "\r\n", eoCaseSensitive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompt prompt;
        auto e = MakeEditor(c.text, kMaxBufferSize);
        SearchText = c.pattern;
        ReplaceText = c.replacement;
        EditorOptions = eoReplacing | eoReplaceAll | c.options;
        e->RunSearchReplace();
        size_t end = 0;
        const std::string expected =
            ReplacedAll(c.text, c.pattern, c.replacement, (c.options & eoCaseSensitive) == 0, end);
        EXPECT_TRUE(TextOf(*e) == expected);  // (too long to print)
        EXPECT_EQ(e->TextLen, expected.size());
        EXPECT_EQ(e->CursorOfs, end);
        EXPECT_TRUE(prompt.kinds.empty());
        EXPECT_TRUE(editor_test::Invariants(*e));
    }
}

TEST_F(SearchTest, PromptedReplaceAllNoThenYesGoesOnToTheThird) {
    ScriptedPrompt prompt({cmNo, cmYes, cmCancel});
    auto e = MakeEditor("a1 a2 a3 a4");
    SearchText = "a";
    ReplaceText = "XY";
    EditorOptions = eoReplacing | eoReplaceAll | eoPromptReplace;
    e->RunSearchReplace();
    EXPECT_EQ(TextOf(*e), "a1 XY2 a3 a4");
    EXPECT_EQ(prompt.kinds, std::vector<uint16_t>(3, epReplacePrompt));
    // Cancel stops with the third match selected.
    EXPECT_EQ(e->MarkStart, 7);
    EXPECT_EQ(e->MarkEnd, 8);
}

TEST_F(SearchTest, ReplacePromptCarriesTheCursorsScreenPosition) {
    ScriptedPrompt prompt({cmYes});
    auto e = std::make_unique<EditorView>(TRect(5, 3, 45, 13), nullptr, nullptr, nullptr, 100);
    const std::string text = "first\r\nsecond";
    std::memcpy(e->Chars + e->BufferSize - text.size(), text.data(), text.size());
    e->ResetText(static_cast<uint16_t>(text.size()));
    SearchText = "con";
    ReplaceText = "CON";
    EditorOptions = eoReplacing | eoPromptReplace;
    e->RunSearchReplace();
    ASSERT_EQ(prompt.kinds, std::vector<uint16_t>{epReplacePrompt});
    // The cursor stands after "secon": column 5 of line 1, offset by the view's origin.
    TPoint where = ScreenPosOfInfo(prompt.infos[0]);
    EXPECT_EQ(where.x, 5 + 5);
    EXPECT_EQ(where.y, 3 + 1);
    EXPECT_EQ(TextOf(*e), "first\r\nseCONd");
}

TEST_F(SearchTest, UndoAfterOneReplacementRestoresTheFoundText) {
    auto e = MakeEditor("one two");
    SearchText = "two";
    ReplaceText = "2";
    EditorOptions = eoReplacing;
    e->RunSearchReplace();
    EXPECT_EQ(TextOf(*e), "one 2");
    e->UndoLast();
    EXPECT_EQ(TextOf(*e), "one two");
}

TEST_F(SearchTest, ReplacementThatDoesNotFitIsReportedForEachMatch) {
    ScriptedPrompt prompt;
    auto e = MakeEditor("a b a", 6);
    SearchText = "a";
    ReplaceText = "xyz";
    EditorOptions = eoReplacing | eoReplaceAll;
    e->RunSearchReplace();
    EXPECT_EQ(TextOf(*e), "a b a");
    EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epNoMemory, epNoMemory}));
    EXPECT_EQ(e->CursorOfs, 5);  // after the last match, nothing selected
    EXPECT_EQ(e->MarkStart, e->MarkEnd);
}

TEST_F(SearchTest, RequestRecordsAreTheDialogsBytes) {
    FindRequest find{};
    find.Pattern.Set("abc");
    find.SearchFlags.Set(0x0104);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&find);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1), 3), "abc");
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[81], 0x04);  // little-endian option word
    EXPECT_EQ(bytes[82], 0x01);

    ReplaceRequest replace{};
    replace.Pattern.Set(std::string(100, 'p'));  // cut to 80
    replace.Replacement.Set("r");
    replace.SearchFlags.Set(0x1234);
    bytes = reinterpret_cast<const uint8_t*>(&replace);
    EXPECT_EQ(bytes[0], 80);
    EXPECT_EQ(bytes[80], 'p');
    EXPECT_EQ(bytes[81], 1);
    EXPECT_EQ(bytes[82], 'r');
    EXPECT_EQ(bytes[162], 0x34);
    EXPECT_EQ(bytes[163], 0x12);
    EXPECT_EQ(replace.Pattern.Get(), std::string(80, 'p'));
}

TEST_F(SearchTest, PromptFindFillsTheRecordAndKeepsUnshownBits) {
    auto e = MakeEditor("one Two two");
    SearchText = "old";
    EditorOptions = eoBackups | eoPromptReplace | eoReplacing;
    ScriptedPrompt prompt({cmOK});
    prompt.OnRecord = [](uint16_t kind, void* info) {
        ASSERT_EQ(kind, epFind);
        auto* request = static_cast<FindRequest*>(info);
        EXPECT_EQ(request->Pattern.Get(), "old");
        EXPECT_EQ(request->SearchFlags.Get(), eoBackups | eoPromptReplace | eoReplacing);
        request->Pattern.Set("two");
        request->SearchFlags.Set(
            static_cast<uint16_t>(request->SearchFlags.Get() | eoCaseSensitive));
    };
    e->PromptFind();
    EXPECT_EQ(SearchText, "two");
    EXPECT_EQ(EditorOptions, eoBackups | eoPromptReplace | eoCaseSensitive);
    EXPECT_EQ(e->MarkStart, 8);
    EXPECT_EQ(e->MarkEnd, 11);
}

TEST_F(SearchTest, CancelledDialogsChangeNothing) {
    auto e = MakeEditor("abc abc");
    SearchText = "abc";
    ReplaceText = "x";
    EditorOptions = eoBackups;
    ScriptedPrompt prompt;  // answers cmCancel
    prompt.OnRecord = [](uint16_t kind, void* info) {
        if (kind == epFind) static_cast<FindRequest*>(info)->Pattern.Set("zzz");
        if (kind == epReplace) static_cast<ReplaceRequest*>(info)->Pattern.Set("zzz");
    };
    e->PromptFind();
    e->PromptReplace();
    EXPECT_EQ(prompt.kinds, (std::vector<uint16_t>{epFind, epReplace}));
    EXPECT_EQ(SearchText, "abc");
    EXPECT_EQ(ReplaceText, "x");
    EXPECT_EQ(EditorOptions, eoBackups);
    EXPECT_EQ(e->CursorOfs, 0);
    EXPECT_EQ(TextOf(*e), "abc abc");
}

TEST_F(SearchTest, RepeatAfterReplaceReplacesAgain) {
    auto e = MakeEditor("a-a-a");
    ScriptedPrompt prompt({cmOK});
    prompt.OnRecord = [](uint16_t kind, void* info) {
        if (kind != epReplace) return;
        auto* request = static_cast<ReplaceRequest*>(info);
        request->Pattern.Set("a");
        request->Replacement.Set("b");
        request->SearchFlags.Set(eoBackups);  // one replacement, no question
    };
    TEvent event{};
    event.What = evCommand;
    event.Message.Command = cmReplaceText;
    e->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
    EXPECT_EQ(TextOf(*e), "b-a-a");
    EXPECT_EQ(EditorOptions, eoBackups | eoReplacing);

    event.What = evCommand;
    event.Message.Command = cmRepeatSearch;
    e->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
    EXPECT_EQ(TextOf(*e), "b-b-a");

    // A find command turns the repeat back into a find.
    prompt.OnRecord = [](uint16_t, void*) {};
    ScriptedPrompt findPrompt({cmOK});
    event.What = evCommand;
    event.Message.Command = cmFindText;
    e->HandleEvent(event);
    EXPECT_EQ(EditorOptions, eoBackups);
    EXPECT_EQ(e->MarkStart, 4);
    EXPECT_EQ(e->MarkEnd, 5);
    EXPECT_EQ(TextOf(*e), "b-b-a");
}

}  // namespace

// A seeded random sequence of edits, moves, selections, undos and clipboard transfers. After every
// step the buffer invariants hold and the text equals a plain string edited the same way; an undo
// brings back the text as it was when the undo record last was empty.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/editor/editor_test_util.h"
#include "tests/editor/growing_editor.h"

using editor_test::Invariants;
using editor_test::TextOf;

namespace {

// The plain-string mirror of the editor, edited by the same steps; after each step it must match
// the editor's text and the clipboard's selection.
struct Model {
    std::string text;
    std::string clip;  // the clipboard's selected text
    // The text as it was when the editor's undo record last was empty, which is what an undo must
    // bring back.
    std::string beforeRecord;
};

// Cuts the selection out of the whole text as MarkStart up to MarkEnd, so it relies on MarkStart
// never exceeding MarkEnd.
std::string Selected(const EditorView& e) {
    return TextOf(e).substr(e.MarkStart, e.MarkEnd - e.MarkStart);
}

// The model's view of "replace the selection by s", when it fits.
void Replace(Model& m, const EditorView& e, const std::string& s) {
    // With an empty selection this is a plain insertion at MarkStart: "abc" with marks 1..2 and s
    // "XY" gives "aXYc", with marks 1..1 it gives "aXYbc".
    m.text.replace(e.MarkStart, e.MarkEnd - e.MarkStart, s);
}

// Answers the number of refused insertions.
size_t RunSequence(EditorView& e, EditorView& clip, uint32_t seed, int steps) {
    // The seed fixes the whole sequence, so a failure reported at a step repeats for the same
    // seed.
    std::mt19937 rng(seed);
    // Gives 0 to n-1 by taking the generator's output modulo n.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Lone CR and LF bytes are included; the terminating NUL is excluded by the sizeof alphabet -
    // 1 below.
    const char alphabet[] = "ab _\t\r\n1.";
    Model m;
    m.text = TextOf(e);
    m.beforeRecord = m.text;
    // Copy, cut and paste go through this global, which is cleared again before returning.
    ClipboardEditor = &clip;
    static const uint16_t moves[] = {cmGoCharLeft,  cmGoCharRight, cmGoWordLeft,  cmGoWordRight,
                                     cmGoLineStart, cmGoLineEnd,   cmGoLineUp,    cmGoLineDown,
                                     cmGoPageUp,    cmGoPageDown,  cmGoTextStart, cmGoTextEnd};
    editor_test::PromptRecorder prompts;
    for (int step = 0; step < steps; ++step) {
        // Out of 20: 6 type, 2 insert blocks, 4 move, and each remaining kind takes one value.
        int op = pick(20);
        // Snapshots taken before the step, so a refused step can be rolled back in the model.
        std::string previous = m.text;
        size_t refusals = prompts.kinds.size();
        uint16_t cursor = e.CursorOfs;
        std::string what;
        if (op < 6) {  // type a character
            // About one character in three is a tab.
            uint8_t ch = static_cast<uint8_t>(pick(3) == 0 ? '\t' : "abc xyz_"[pick(8)]);
            // Overwrite replaces one character only with no selection and not at the line end;
            // NextCharOf gives that character's length.
            if (e.OverwriteOn && !e.HasSelectedText() && cursor != e.LineEndOf(cursor)) {
                m.text.replace(cursor, e.NextCharOf(cursor) - cursor, 1, static_cast<char>(ch));
            } else {
                Replace(m, e, std::string(1, static_cast<char>(ch)));
            }
            e.InsertChar(ch, false);
            what = "type";
        } else if (op < 8) {  // insert a block with line breaks
            std::string s;
            // Zero to five characters; an empty block still replaces the selection by nothing.
            for (int n = pick(6); n > 0; --n) s += alphabet[pick(sizeof alphabet - 1)];
            Replace(m, e, s);
            e.InsertBlock(s.data(), static_cast<uint16_t>(s.size()), false);
            what = "block";
        } else if (op < 12) {  // move, with or without extending the selection
            // One move in three extends the selection; moves never change the text, so the model
            // stays as it was.
            e.ExecuteCommand(moves[pick(12)], pick(3) == 0 ? selExtend : 0);
            what = "move";
        } else if (op == 12) {
            // Any offset from 0 up to and including the text's end.
            uint16_t p = static_cast<uint16_t>(pick(e.TextLen + 1));
            e.MoveCursorTo(p, static_cast<uint16_t>(pick(4)));
            what = "select";
        } else if (op == 13) {  // deletions
            static const uint16_t deletions[] = {cmRubOut,           cmEraseChar,      cmEraseWord,
                                                 cmEraseToLineStart, cmEraseToLineEnd, cmEraseLine};
            uint16_t command = deletions[pick(6)];
            uint16_t start = 0, end = 0;
            // Only these two delete the selection when there is one; the others erase their own
            // span from the cursor.
            bool selectionFirst = command == cmRubOut || command == cmEraseChar;
            switch (command) {
                case cmRubOut:
                    start = e.PrevCharOf(cursor), end = cursor;
                    break;
                case cmEraseChar:
                    start = cursor, end = e.NextCharOf(cursor);
                    break;
                case cmEraseWord:
                    start = cursor, end = e.NextWordOf(cursor);
                    break;
                case cmEraseToLineStart:
                    start = e.LineStartOf(cursor), end = cursor;
                    break;
                case cmEraseToLineEnd:
                    start = cursor, end = e.LineEndOf(cursor);
                    break;
                default:
                    // Erasing a line removes it from its start up to the next line's start, its
                    // line break included.
                    start = e.LineStartOf(cursor), end = e.NextLineOf(cursor);
                    break;
            }
            if (selectionFirst && e.HasSelectedText()) {
                Replace(m, e, "");
            } else {
                m.text.erase(start, end - start);
            }
            e.ExecuteCommand(command, 0);
            what = "delete";
        } else if (op == 14) {
            e.ExecuteCommand(cmBreakLine, 0);
            what = "break";
            // The model takes the editor's text here instead of predicting it.
            m.text = TextOf(e);  // checked by its own tests; only the invariants here
        } else if (op == 15) {
            e.UndoLast();
            // Undo is expected to restore beforeRecord, not just the last step.
            m.text = m.beforeRecord;
            what = "undo";
        } else if (op == 16) {
            std::string s = Selected(e);
            if (pick(2) == 0) {
                e.CopyToClipboard();
                what = "copy";
            } else {
                Replace(m, e, "");
                e.CutToClipboard();
                what = "cut";
            }
            // Captured before the cut, so both copy and cut set the model's clipboard to the old
            // selection.
            m.clip = s;
        } else if (op == 17) {
            Replace(m, e, m.clip);
            e.PasteFromClipboard();
            what = "paste";
        } else if (op == 18) {
            e.ExecuteCommand(pick(2) ? cmToggleOverwrite : cmToggleAutoIndent, 0);
            what = "toggle";
        } else {
            e.ExecuteCommand(pick(2) ? cmMarkBlock : cmClear, 0);
            // Unless block mode is on afterwards, the model takes the editor's text.
            if (!e.BlockMode) m.text = TextOf(e);
            what = "block mode / clear";
        }
        // A prompt raised during the step is counted as a refusal.
        if (prompts.kinds.size() != refusals) {
            // A refused insertion changes no text; a refused copy empties the clipboard's
            // selection and a cut then deletes nothing.
            m.text = previous;
            if (what == "copy" || what == "cut") m.clip.clear();
        }
        EXPECT_TRUE(Invariants(e)) << "step " << step << " " << what;
        EXPECT_EQ(TextOf(e), m.text) << "step " << step << " " << what;
        EXPECT_EQ(Selected(clip), m.clip) << "step " << step << " " << what;
        EXPECT_TRUE(Invariants(clip)) << "step " << step << " " << what;
        // Stops at the first failing step so one fault does not repeat through the rest.
        if (::testing::Test::HasFailure()) break;
        // Updated only after the checks, and only when the undo record holds nothing.
        if (e.UndoInserted == 0 && e.UndoDeleted == 0) m.beforeRecord = m.text;
    }
    ClipboardEditor = nullptr;
    // The number of prompts raised over the whole run.
    return prompts.kinds.size();
}

}  // namespace

TEST(EditorRandom, PlainEditorFollowsTheModel) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        auto e = editor_test::MakeEditor("start\r\n\tline two\r\nthree", 4000, 20, 6);
        auto clip = editor_test::MakeEditor("", 4000);
        clip->UndoOn = false;
        // A 4000-byte buffer is expected to refuse nothing in 3000 steps.
        EXPECT_EQ(RunSequence(*e, *clip, seed, 3000), 0u);
        if (HasFailure()) return;
    }
}

TEST(EditorRandom, SmallEditorsRefuseWithoutLosingText) {
    // An 80-byte buffer and a 30-byte clipboard make refusals frequent; more than ten are
    // expected.
    auto e = editor_test::MakeEditor("small\r\ntext", 80, 20, 6);
    auto clip = editor_test::MakeEditor("", 30);
    clip->UndoOn = false;
    EXPECT_GT(RunSequence(*e, *clip, 7, 3000), 10u);
}

TEST(EditorRandom, GrowingEditorFollowsTheModel) {
    GrowingEditor e(TRect(0, 0, 30, 8));
    GrowingEditor clip(TRect(0, 0, 30, 8));
    clip.UndoOn = false;
    // The refusal count is ignored; only the per-step expectations apply.
    RunSequence(e, clip, 42, 4000);
}
